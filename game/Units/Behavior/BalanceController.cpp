/*
 * Ends an enemy's animated aiming and hands its body to the ragdoll when the graph enters this
 * node.
 */
#include "game/Units/Behavior/BalanceController.h"

#include "engine/animation/AimConstraint.h"
#include "engine/animation/Rig.h"
#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "game/Ragdoll/EnemyRagdoll.h"

namespace game {

void BalanceController::Reflect(engine::TypeBuilder<BalanceController>& t) {
    t.Base<EnemyBehaviour>()
        .Field("_enemyRagdoll", &BalanceController::_enemyRagdoll)
        .Field("_rigBuilder", &BalanceController::_rigBuilder)
        .Field("_rig", &BalanceController::_rig)
        .Field("_boneRenderer", &BalanceController::_boneRenderer)
        .Field("_multiAimConstraint", &BalanceController::_multiAimConstraint);
}

void BalanceController::OnEnter() {
    // The flag limits only the log record to the first entry; a later entry still runs the
    // removals and TryActivate again.
    if (!_balanceLost) engine::EventLog::Record("BalanceIsLost", {{"unit", UnitName()}});
    _balanceLost = true;
    // The rig parts are removed before the ragdoll starts, and each is optional, so an enemy
    // lacking one of them still reaches TryActivate.
    if (engine::RigBuilder* c = _rigBuilder.Get()) engine::Object::Destroy(c);
    if (engine::Rig* c = _rig.Get()) engine::Object::Destroy(c);
    if (engine::AimConstraint* c = _multiAimConstraint.Get()) engine::Object::Destroy(c);
    if (engine::Component* c = _boneRenderer.Get()) engine::Object::Destroy(c);
    if (EnemyRagdoll* ragdoll = _enemyRagdoll.Get()) ragdoll->TryActivate();
}

}  // namespace game
