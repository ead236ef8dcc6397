#pragma once
#include "engine/content/Asset.h"
#include "engine/content/Reflection.h"
#include "engine/core/Component.h"
#include "game/Ragdoll/WrittenBoneData.h"

namespace game {

/// Records the current pose of the body parts under it into a pose asset (a content tool).
class BoneDataWritter : public engine::Component {
public:
    /// Replaces the asset's records by one per body part, in hierarchy order, and logs them.
    void WriteBoneData();

    static void Reflect(engine::TypeBuilder<BoneDataWritter>& t) {
        t.Field("_writtenBoneData", &BoneDataWritter::_writtenBoneData);
    }

    engine::Asset<WrittenBoneData> _writtenBoneData;
};

}  // namespace game
