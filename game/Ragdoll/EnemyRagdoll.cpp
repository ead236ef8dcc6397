/*
 * Adds the enemy's own set-up to the shared ragdoll controller. Start finds the unit the body
 * belongs to and links each present part to it, and TryActivate changes the layers before the base
 * class starts the switch.
 */
#include "game/Ragdoll/EnemyRagdoll.h"

#include "engine/core/GameObject.h"
#include "game/HitSystem/EnemyBone.h"
#include "game/HitSystem/UnitLayers.h"
#include "game/Units/FindInterface.h"
#include "game/Units/IUnit.h"

namespace game {

bool EnemyRagdoll::TryActivate() {
    for (const auto& bone : _ragdolledBones)
        if (IRagdolledBone* b = bone.Get()) b->GetSceneObject()->SetLayer(UnitLayers::EnemyRagdoll);
    return PrettyRagdollController::TryActivate();
}

void EnemyRagdoll::Start() {
    // The unit sits with the character controller; a body without one carries the unit itself.
    engine::CharacterController* mover = _characterController.Get();
    _unit = mover ? FindInterface<IUnit>(mover->gameObject()) : nullptr;
    // Also reached when the mover's object has no unit, not just when there is no mover.
    if (!_unit) _unit = FindInterfaceInParent<IUnit>(gameObject());
    for (const auto& bone : _ragdolledBones) {
        IRagdolledBone* b = bone.Get();
        if (!b) continue;
        auto* enemyBone = b->GetSceneObject()->AddComponent<EnemyBone>();
        enemyBone->Init(_unit);
    }
}

}  // namespace game
