#pragma once
#include "game/Ragdoll/RagdollParametrs.h"

namespace game {

class RagdollBehaviour;

/// Switches a whole body between animated and ragdoll.
class IRagdollController {
public:
    virtual ~IRagdollController() = default;
    /// True when the body was animated and the switch to ragdoll was started.
    virtual bool TryActivate() = 0;
    /// True when the body was a ragdoll and getting up was started.
    virtual bool TryDeactivate() = 0;
    virtual const RagdollParametrs& GetRagdollParametrs() = 0;
    virtual void SetActivateBehaviour(RagdollBehaviour* behaviour) = 0;
    virtual void SetDeactivateBehaviour(RagdollBehaviour* behaviour) = 0;
};

}  // namespace game
