/*
 * Stores bone records and finds them by name with a linear search.
 */
#include "game/Ragdoll/WrittenBoneData.h"

#include <algorithm>

namespace game {

void WrittenBoneData::AddBone(const BoneData& record) {
    auto same = std::find_if(_boneDatas.begin(), _boneDatas.end(),
                             [&](const BoneData& b) { return b.Name == record.Name; });
    // A name recorded again moves to the end: adding A, B and then A leaves B, A.
    if (same != _boneDatas.end()) _boneDatas.erase(same);
    _boneDatas.push_back(record);
}

BoneData WrittenBoneData::GetBoneData(const BoneData& query) const {
    for (const BoneData& b : _boneDatas)
        if (b.Name == query.Name) {
            BoneData found = b;
            found.UpTransform = query.UpTransform;
            return found;
        }
    return query;
}

}  // namespace game
