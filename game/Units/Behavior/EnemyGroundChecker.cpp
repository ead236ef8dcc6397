/*
 * Watches whether the enemy still has ground under it and reports a lost balance to the graph.
 * CorGround does the per-frame test and hands each suspicion to a separate CorConfirm, so the
 * watch goes on during the delay.
 */
#include "game/Units/Behavior/EnemyGroundChecker.h"

#include "engine/physics/CharacterController.h"
#include "engine/time/Time.h"

namespace game {

void EnemyGroundChecker::OnEnter() {
    if (_ground.IsRunning()) return;
    _ground = StartCoroutine(CorGround());
}

void EnemyGroundChecker::OnExit() {
    StopAllCoroutines();
    // Clearing the handle lets the next entry start afresh, settling time included.
    _ground = {};
}

bool EnemyGroundChecker::PressDown() {
    engine::CharacterController* controller = _characterController.Get();
    // Without a controller there is nothing to stand on or fall from.
    if (!controller) return true;
    // A constant speed, not an accelerating fall: 9.81 over a 0.02 s frame moves 0.196 down.
    controller->Move(engine::Vector3(0, -_gravity * engine::Time::DeltaTime(), 0));
    return controller->IsGrounded();
}

engine::Routine EnemyGroundChecker::CorGround() {
    co_await engine::WaitForEndOfFrame();
    if (engine::CharacterController* controller = _characterController.Get())
        controller->Move(engine::Vector3(0, -1, 0));
    co_await engine::WaitForSeconds(kSettleTime);
    while (true) {
        co_await engine::WaitForEndOfFrame();
        // Several confirmations can be waiting at once, one per floating frame.
        if (!PressDown()) StartCoroutine(CorConfirm());
    }
}

engine::Routine EnemyGroundChecker::CorConfirm() {
    co_await engine::WaitForSeconds(kConfirmDelay);
    if (!PressDown() && !GetGraphBool("BalanceIsLost")) SetGraphBool("BalanceIsLost", true);
}

}  // namespace game
