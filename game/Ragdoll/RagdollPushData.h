#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "game/Ragdoll/BoneType.h"
#include "game/Ragdoll/IRagdolledBone.h"

namespace game {

/// A push for parts picked by kind and/or given one by one.
struct RagdollPushData {
    RagdollPushData() = default;
    RagdollPushData(const engine::Vector3& velocity, std::vector<game::BoneType> boneTypes,
                    RagdolledBoneList ragdolledBones)
        : BoneTypes(std::move(boneTypes)), RagdolledBones(std::move(ragdolledBones)), Velocity(velocity) {}

    /// Kinds of parts to push; may be empty.
    std::vector<game::BoneType> BoneTypes;
    /// Parts to push; may be empty.
    RagdolledBoneList RagdolledBones;
    /// Force given to each picked part.
    engine::Vector3 Velocity{0};
};

}  // namespace game
