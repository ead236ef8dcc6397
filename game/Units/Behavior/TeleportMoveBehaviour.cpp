/*
 * Moves the boss along its waypoints in jumps, using the base class's list and index but not its
 * walk. OnEnter delays Teleport through a coroutine, while MoveImmediate calls it directly.
 */
#include "game/Units/Behavior/TeleportMoveBehaviour.h"

#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/Transform.h"
#include "game/Effects/EffectsManager.h"

namespace game {

void TeleportMoveBehaviour::Reflect(engine::TypeBuilder<TeleportMoveBehaviour>& t) {
    t.Base<StrongEnemyMoveBeahviour>().Field("_teleportDelay", &TeleportMoveBehaviour::_teleportDelay);
}

void TeleportMoveBehaviour::OnEnter() {
    // A teleport still waiting from an earlier entry is dropped, and the delay starts from zero.
    StopAllCoroutines();
    StartCoroutine(CorTeleport());
    SetGraphBool("Move", true);
}

void TeleportMoveBehaviour::MoveImmediate() {
    Teleport();
    // Cancels a delayed teleport still pending, which would otherwise move the boss a second time.
    StopAllCoroutines();
}

engine::Routine TeleportMoveBehaviour::CorTeleport() {
    co_await engine::WaitForSeconds(_teleportDelay);
    Teleport();
}

void TeleportMoveBehaviour::Teleport() {
    EffectsManager* effects = EffectsManager::Instance();
    engine::Transform* t = transform();
    if (effects) effects->CreateEffect(EffectType::TeleportIn, t->Position());
    // Without waypoints there is nowhere to go; the boss stays, but the graph still hears it landed.
    if (!_moveDatas.empty()) {
        // With three waypoints, index 2 becomes 3 and wraps to 0; a single waypoint stays at 0.
        if (++_currentPointNum >= static_cast<int>(_moveDatas.size())) _currentPointNum = 0;
        _currentPoint = _moveDatas[static_cast<size_t>(_currentPointNum)];
        t->SetPosition(_currentPoint.Point);
        engine::EventLog::Record("Teleported", {{"unit", UnitName()}, {"point", _currentPointNum}});
    }
    SetGraphBool("Move", false);
    // Reads the position again after the move, so this burst appears at the arrival point.
    if (effects) effects->CreateEffect(EffectType::TeleportOut, t->Position());
}

}  // namespace game
