#include "game/Ragdoll/BoneRagdollActivator.h"

#include "game/Ragdoll/IRagdolledBoneObserver.h"

namespace game {

void BoneRagdollActivator::Do(float /*delay*/) {
    if (engine::Rigidbody* body = _rigidBody.Get()) {
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        // A body going ragdoll falls from rest, whatever its animation was doing.
        body->SetVelocity(engine::Vector3(0));
        body->SetAngularVelocity(engine::Vector3(0));
    }
    if (engine::Collider* collider = _collider.Get()) collider->SetIsTrigger(false);
    if (_ragdolledBoneObserver) _ragdolledBoneObserver->SetRagdollState(RagdollAction::Activate);
}

}  // namespace game
