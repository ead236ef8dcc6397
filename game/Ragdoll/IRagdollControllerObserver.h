#pragma once
#include "game/Ragdoll/RagdollAction.h"

namespace game {

/// Told by the body's ragdoll behaviours what state the whole body has reached.
class IRagdollControllerObserver {
public:
    virtual ~IRagdollControllerObserver() = default;
    virtual void SetRagdollState(RagdollAction action) = 0;
};

}  // namespace game
