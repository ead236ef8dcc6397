#pragma once
#include "game/Ragdoll/RagdollData.h"
#include "game/Ragdoll/RagdollParametrs.h"

namespace game {

/// One direction of a whole-body ragdoll switch.
class IRagdollBehaviour {
public:
    virtual ~IRagdollBehaviour() = default;
    virtual void Do(const RagdollData& data) = 0;
    virtual void Init(const RagdollParametrs& parameters) = 0;
};

}  // namespace game
