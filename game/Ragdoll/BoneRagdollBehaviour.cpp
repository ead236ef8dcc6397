/*
 * Stores what both switch halves work on.
 */
#include "game/Ragdoll/BoneRagdollBehaviour.h"

namespace game {

void BoneRagdollBehaviour::Init(engine::Rigidbody* rigidBody, engine::Collider* collider,
                                IRagdolledBoneObserver* observer) {
    _rigidBody.Reset(rigidBody);
    _collider.Reset(collider);
    _ragdolledBoneObserver = observer;
}

void BoneRagdollBehaviour::SetBoneData(const BoneData& data) {
    // Stored as a copy, so later changes to the caller's record have no effect here until it is
    // set again.
    _boneData = data;
}

}  // namespace game
