#pragma once
#include "game/Ragdoll/BoneRagdollBehaviour.h"

namespace game {

/// Makes its body part a solid body under gravity, at rest.
class BoneRagdollActivator : public BoneRagdollBehaviour {
public:
    void Do(float delay) override;
};

}  // namespace game
