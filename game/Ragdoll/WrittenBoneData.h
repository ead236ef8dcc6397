#pragma once
// A recorded rest pose: one record per body-part name.
#include <vector>

#include "engine/content/Reflection.h"
#include "game/Ragdoll/BoneData.h"

namespace game {

class WrittenBoneData {
public:
    /// Replaces the first record of the same name, or appends.
    void AddBone(const BoneData& record);
    /// Empties the list.
    void ClearBoneData() { _boneDatas.clear(); }
    /// The stored record of `query`'s name with `query`'s up target, or `query` itself when none is stored.
    BoneData GetBoneData(const BoneData& query) const;

    static void Reflect(engine::TypeBuilder<WrittenBoneData>& t) {
        t.Field("_boneDatas", &WrittenBoneData::_boneDatas);
    }

    /// The records, in recording order.
    std::vector<BoneData> _boneDatas;
};

}  // namespace game
