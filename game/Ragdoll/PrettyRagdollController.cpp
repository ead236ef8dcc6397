#include "game/Ragdoll/PrettyRagdollController.h"

#include "engine/core/GameObject.h"
#include "game/Ragdoll/RagdollActivator.h"
#include "game/Ragdoll/RagdollDeactivator.h"

namespace game {

void PrettyRagdollController::Awake() {
    // The parameters are built once, on first use, so the parts are collected before anything asks.
    SetBones();
    SetActivateBehaviour(gameObject()->AddComponent<RagdollActivator>());
    SetDeactivateBehaviour(gameObject()->AddComponent<RagdollDeactivator>());
}

bool PrettyRagdollController::TryActivate() {
    return RagdollController::TryActivate();
}

bool PrettyRagdollController::TryDeactivate() {
    if (!_isRagdollActivated) return false;
    RagdollData data = _ragdollData.Copy();
    if (engine::Transform* look = _lookTransform.Get()) data.LookVecotor = look->Position();
    if (RagdollBehaviour* deactivator = _ragdollDeactivator.Get()) deactivator->Do(data);
    return true;
}

}  // namespace game
