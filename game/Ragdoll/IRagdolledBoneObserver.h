#pragma once
#include "game/Ragdoll/RagdollAction.h"

namespace game {

/// Told by a body part's behaviours what state the part has reached.
class IRagdolledBoneObserver {
public:
    virtual ~IRagdolledBoneObserver() = default;
    virtual void SetRagdollState(RagdollAction action) = 0;
};

}  // namespace game
