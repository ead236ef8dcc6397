#pragma once
#include "game/Ragdoll/RagdollController.h"

#include "engine/content/Reflection.h"

namespace game {

/// The ragdoll controller of the units: adds its two switch behaviours when created and gets up
/// facing its look target.
class PrettyRagdollController : public RagdollController {
public:
    bool TryActivate() override;
    bool TryDeactivate() override;

    static void Reflect(engine::TypeBuilder<PrettyRagdollController>& t) {
        t.Base<RagdollController>()
            .Field("_lookTransform", &PrettyRagdollController::_lookTransform)
            .Field("_ragdollData", &PrettyRagdollController::_ragdollData);
    }

protected:
    void Awake() override;
    void Start() override {}

    engine::Ref<engine::Transform> _lookTransform;
    RagdollData _ragdollData;
};

}  // namespace game
