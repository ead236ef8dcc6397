#include "game/Ragdoll/RagdollActivator.h"

#include "engine/core/GameObject.h"
#include "game/Ragdoll/IRagdollControllerObserver.h"

namespace game {

void RagdollActivator::Do(const RagdollData& /*data*/) {
    if (engine::CharacterController* mover = _ragdollParametrs.CharacterMover()) mover->SetEnabled(false);
    if (auto* animator = GetComponent<engine::Animator>()) {
        // Switched off at once so it stops posing the parts for the rest of this frame.
        animator->SetEnabled(false);
        engine::Object::Destroy(animator);
    }
    for (const auto& bone : _ragdollParametrs.RagdolledBones())
        if (IRagdolledBone* b = bone.Get()) b->SetState(RagdollAction::Activate, 0);
    if (IRagdollControllerObserver* observer = _ragdollParametrs.RagdollControllerObserver())
        observer->SetRagdollState(RagdollAction::Activate);
}

}  // namespace game
