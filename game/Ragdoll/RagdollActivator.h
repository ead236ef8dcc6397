#pragma once
#include "game/Ragdoll/RagdollBehaviour.h"

namespace game {

/// Turns the whole body into a ragdoll: the animator goes, every part becomes a solid body.
class RagdollActivator : public RagdollBehaviour {
public:
    void Do(const RagdollData& data) override;
};

}  // namespace game
