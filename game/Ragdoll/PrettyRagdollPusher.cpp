/*
 * Applies forces to body parts; both kinds of push end in PushBones, which passes over destroyed
 * parts.
 */
#include "game/Ragdoll/PrettyRagdollPusher.h"

#include "engine/physics/Rigidbody.h"

namespace game {

void PrettyRagdollPusher::PushBones(const RagdolledBoneList& bones, const engine::Vector3& velocity) {
    for (const auto& bone : bones) {
        IRagdolledBone* b = bone.Get();
        if (!b) continue;
        if (engine::Rigidbody* body = b->GetBoneData().BoneBody.Get())
            body->AddForce(velocity, engine::ForceMode::Force);
    }
}

void PrettyRagdollPusher::Push(const engine::Vector3& direction) {
    PushBones(_ragdolledBones, direction);
}

void PrettyRagdollPusher::Push(const RagdollPushData& data) {
    // Each listed kind makes its own pass over all parts, so forces add up: with a velocity of 5
    // along x, a part that matches one kind and is also listed in RagdolledBones receives 10.
    for (BoneType type : data.BoneTypes) {
        RagdolledBoneList ofType;
        for (const auto& bone : _ragdolledBones)
            if (IRagdolledBone* b = bone.Get(); b && b->GetBoneData().BoneType == type)
                ofType.push_back(bone);
        PushBones(ofType, data.Velocity);
    }
    if (!data.RagdolledBones.empty()) PushBones(data.RagdolledBones, data.Velocity);
}

}  // namespace game
