#pragma once
#include "engine/content/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Ragdoll/IRagdolledBone.h"
#include "game/Ragdoll/IRagdolledBoneObserver.h"

namespace game {

/// A ragdoll body part: a kinematic trigger while animated, a solid body while ragdoll.
class RagdolledBone : public engine::Component, public IRagdolledBone, public IRagdolledBoneObserver {
public:
    void SetState(RagdollAction action, float delay) override;
    /// Takes `data` but keeps its own name and body, and hands the result to both behaviours.
    void SetBoneData(const game::BoneData& data) override;
    const game::BoneData& GetBoneData() const override { return BoneData; }
    engine::GameObject* GetSceneObject() const override { return gameObject(); }
    void SetActivateBehavior(BoneRagdollBehaviour* behaviour) override;
    void SetDeactivateBehavior(BoneRagdollBehaviour* behaviour) override;
    void SetRagdollState(RagdollAction action) override { _ragdollState = action; }

    /// Activate while ragdoll, Deactivate while animated.
    RagdollAction RagdollState() const { return _ragdollState; }

    static void Reflect(engine::TypeBuilder<RagdolledBone>& t) {
        t.Field("BoneData", &RagdolledBone::BoneData);
    }

    /// The part's record (kind, speeds; name and body filled in when created).
    game::BoneData BoneData;

protected:
    void Awake() override;

private:
    RagdollAction _ragdollState = RagdollAction::Deactivate;
    engine::Ref<BoneRagdollBehaviour> _ragdollActivator;
    engine::Ref<BoneRagdollBehaviour> _ragdollDeactivator;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Collider> _collider;
};

}  // namespace game
