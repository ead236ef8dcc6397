/*
 * Tracks whether the body is a ragdoll and hands each switch to one of two behaviours. The mode
 * flag is not touched by the Try methods; it changes when SetRagdollState is called back. SetBones
 * has to run before a behaviour is set, because setting one builds the shared parameters from the
 * part list.
 */
#include "game/Ragdoll/RagdollController.h"

#include "engine/core/GameObject.h"
#include "game/Units/FindInterface.h"

namespace game {

const RagdollParametrs& RagdollController::GetRagdollParametrs() {
    if (_ragdollParametrs.IsEmpty()) {
        RagdolledBone* hips = _hips.Get();
        // Passing this makes the record non-empty even when there are no parts, so it is built
        // once and a later SetBones does not reach the cached copy of the list.
        _ragdollParametrs =
            RagdollParametrs(_ragdolledBones, this, this, _writtenBoneData,
                             hips ? hips->transform() : nullptr, _armature.Get(), _characterController.Get());
    }
    return _ragdollParametrs;
}

void RagdollController::SetActivateBehaviour(RagdollBehaviour* behaviour) {
    _ragdollActivator.Reset(behaviour);
    if (behaviour) behaviour->Init(GetRagdollParametrs());
}

void RagdollController::SetDeactivateBehaviour(RagdollBehaviour* behaviour) {
    _ragdollDeactivator.Reset(behaviour);
    if (behaviour) behaviour->Init(GetRagdollParametrs());
}

void RagdollController::SetRagdollState(RagdollAction action) {
    if (action == RagdollAction::Activate)
        _isRagdollActivated = true;
    else if (action == RagdollAction::Deactivate)
        _isRagdollActivated = false;
}

bool RagdollController::TryActivate() {
    const bool was = _isRagdollActivated;
    if (!was)
        if (RagdollBehaviour* activator = _ragdollActivator.Get()) activator->Do(RagdollData{});
    return !was;
}

bool RagdollController::TryDeactivate() {
    if (!_isRagdollActivated) return false;
    if (RagdollBehaviour* deactivator = _ragdollDeactivator.Get()) deactivator->Do(RagdollData{});
    return true;
}

void RagdollController::SetBones() {
    _ragdolledBones.clear();
    for (IRagdolledBone* bone : FindInterfacesInChildren<IRagdolledBone>(gameObject()))
        _ragdolledBones.emplace_back(bone);
}

}  // namespace game
