#pragma once
#include "engine/content/Asset.h"
#include "engine/content/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "game/Ragdoll/IRagdollController.h"
#include "game/Ragdoll/IRagdollControllerObserver.h"
#include "game/Ragdoll/RagdollBehaviour.h"
#include "game/Ragdoll/RagdolledBone.h"
#include "game/Ragdoll/WrittenBoneData.h"

namespace game {

/// Base of the ragdoll controllers: the body's parts, its two switch behaviours and its mode.
class RagdollController : public engine::Component,
                          public IRagdollController,
                          public IRagdollControllerObserver {
public:
    /// Built from the parts on first use, then cached.
    const RagdollParametrs& GetRagdollParametrs() override;
    void SetActivateBehaviour(RagdollBehaviour* behaviour) override;
    void SetDeactivateBehaviour(RagdollBehaviour* behaviour) override;
    void SetRagdollState(RagdollAction action) override;
    bool TryActivate() override;
    bool TryDeactivate() override;
    /// Collects every body part on this object and below, in hierarchy order.
    virtual void SetBones();

    /// Whether the body is (or is becoming) a ragdoll.
    bool IsActivated() const { return _isRagdollActivated; }

    static void Reflect(engine::TypeBuilder<RagdollController>& t) {
        t.Field("_writtenBoneData", &RagdollController::_writtenBoneData)
            .Field("_hips", &RagdollController::_hips)
            .Field("_armature", &RagdollController::_armature)
            .Field("_characterController", &RagdollController::_characterController);
    }

protected:
    RagdollController() = default;

    engine::Asset<WrittenBoneData> _writtenBoneData;
    engine::Ref<RagdolledBone> _hips;
    engine::Ref<engine::Transform> _armature;
    engine::Ref<engine::CharacterController> _characterController;

    RagdolledBoneList _ragdolledBones;
    engine::Ref<RagdollBehaviour> _ragdollActivator;
    engine::Ref<RagdollBehaviour> _ragdollDeactivator;
    bool _isRagdollActivated = false;
    RagdollParametrs _ragdollParametrs;
};

}  // namespace game
