/*
 * Sets a body part up for both modes and routes each switch to the matching behaviour. Awake makes
 * the part kinematic with a trigger collider, then adds the two behaviours and gives them the same
 * body, collider and part. SetState only starts a switch; the stored state changes when
 * SetRagdollState is called.
 */
#include "game/Ragdoll/RagdolledBone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Ragdoll/BoneRagdollActivator.h"
#include "game/Ragdoll/BoneRagdollDeactivator.h"

namespace game {

void RagdolledBone::Awake() {
    _rigidbody.Reset(GetComponent<engine::Rigidbody>());
    BoneData.Name = gameObject()->Name();
    _collider.Reset(GetComponent<engine::Collider>());
    // A missing collider is logged and set-up goes on, with a null collider passed to both
    // behaviours.
    if (!_collider)
        engine::Log::Error("Ragdolled Bone " + gameObject()->Name() + " has no component \"Collider\" ");
    BoneData.BoneBody = _rigidbody;
    if (engine::Rigidbody* body = _rigidbody.Get()) body->SetIsKinematic(true);
    if (engine::Collider* collider = _collider.Get()) collider->SetIsTrigger(true);
    auto* activator = gameObject()->AddComponent<BoneRagdollActivator>();
    auto* deactivator = gameObject()->AddComponent<BoneRagdollDeactivator>();
    activator->Init(_rigidbody.Get(), _collider.Get(), this);
    deactivator->Init(_rigidbody.Get(), _collider.Get(), this);
    _ragdollActivator.Reset(activator);
    _ragdollDeactivator.Reset(deactivator);
    _ragdollState = RagdollAction::Deactivate;
}

void RagdolledBone::SetState(RagdollAction action, float delay) {
    switch (action) {
        case RagdollAction::Deactivate:
            if (BoneRagdollBehaviour* b = _ragdollDeactivator.Get()) b->Do(delay);
            break;
        case RagdollAction::Activate:
            // The caller's delay is ignored here, because going ragdoll is immediate.
            if (BoneRagdollBehaviour* b = _ragdollActivator.Get()) b->Do(0);
            break;
        case RagdollAction::Deactivating:
            break;
    }
}

void RagdolledBone::SetBoneData(const game::BoneData& data) {
    BoneData = data;
    BoneData.Name = gameObject()->Name();
    BoneData.BoneBody = _rigidbody;
    if (BoneRagdollBehaviour* b = _ragdollActivator.Get()) b->SetBoneData(BoneData);
    if (BoneRagdollBehaviour* b = _ragdollDeactivator.Get()) b->SetBoneData(BoneData);
}

void RagdolledBone::SetActivateBehavior(BoneRagdollBehaviour* behaviour) {
    // Only the reference is swapped: the new behaviour gets neither Init nor the current bone data
    // from here.
    _ragdollActivator.Reset(behaviour);
}

void RagdolledBone::SetDeactivateBehavior(BoneRagdollBehaviour* behaviour) {
    _ragdollDeactivator.Reset(behaviour);
}

}  // namespace game
