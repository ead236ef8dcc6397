#pragma once
#include "engine/content/ReflectFwd.h"
#include "engine/core/Math.h"
#include "game/Ragdoll/RagdollPusher.h"

namespace game {

/// Pushes body parts with a continuous force (spread over one physics step).
class PrettyRagdollPusher : public RagdollPusher {
public:
    /// Pushes the parts of each kind in `data.BoneTypes`, then `data.RagdolledBones`; a part matching
    /// several entries is pushed once per match.
    void Push(const RagdollPushData& data) override;
    /// Pushes every part given to Init.
    void Push(const engine::Vector3& direction) override;
    /// Adds `velocity` as a force to each part's body; parts without a body are skipped.
    void PushBones(const RagdolledBoneList& bones, const engine::Vector3& velocity) override;

    static void Reflect(engine::TypeBuilder<PrettyRagdollPusher>&) {}
};

}  // namespace game
