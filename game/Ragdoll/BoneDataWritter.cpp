/*
 * Captures the pose of the body parts below this object in an asset, replacing what was recorded
 * there before. Without an asset it warns and changes nothing.
 */
#include "game/Ragdoll/BoneDataWritter.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/Ragdoll/RagdolledBone.h"
#include "game/Units/FindInterface.h"

namespace game {

void BoneDataWritter::WriteBoneData() {
    WrittenBoneData* asset = _writtenBoneData.Get();
    if (!asset) {
        engine::Log::Warning("SO of \"WrittenBoneData\" has no");
        return;
    }
    std::vector<IRagdolledBone*> bones = FindInterfacesInChildren<IRagdolledBone>(gameObject());
    asset->ClearBoneData();
    for (IRagdolledBone* bone : bones) {
        engine::GameObject* go = bone->GetSceneObject();
        const BoneData& own = bone->GetBoneData();
        engine::Transform* t = go->transform();
        // Pose and name are read from the scene object as it stands now, while kind, body and
        // speeds are carried over from the part's own data. The up target is left empty.
        asset->AddBone(BoneData(t->Position(), t->Rotation(), own.BoneType, own.BoneBody.Get(), go->Name(),
                                nullptr, own.UpSpeed, own.AnimateSpeed));
    }
    for (const BoneData& b : asset->_boneDatas) {
        const engine::Vector3& p = b.Position;
        const engine::Quaternion& q = b.Rotation;
        // The quaternion is printed as x, y, z, w, but its constructor takes w first, as in
        // BoneData's default {1, 0, 0, 0}; reorder the numbers when copying them into code.
        engine::Log::Info(fmt::format("{} {} ({:.2f}, {:.2f}, {:.2f}) ({:.5f}, {:.5f}, {:.5f}, {:.5f}) ",
                                      b.Name, BoneTypeName(b.BoneType), p.x, p.y, p.z, q.x, q.y, q.z, q.w));
    }
}

}  // namespace game
