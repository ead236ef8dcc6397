/*
 * Runs a repeating attack while the node is active and supplies the angle test for derived
 * attacks. Entering the node starts CorAttack, whose passes call the derived Attack and stamp the
 * next hit time, and leaving or deactivating stops it. The stamp outlives the exit, so a later
 * entry can still find a cooldown running.
 */
#include "game/Units/Behavior/EnemyHitBeahviour.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/Units/PlayerController.h"

namespace game {

void EnemyHitBeahviour::Reflect(engine::TypeBuilder<EnemyHitBeahviour>& t) {
    t.Base<EnemyBehaviour>()
        .Field("_attackDelay", &EnemyHitBeahviour::_attackDelay)
        .Field("_damage", &EnemyHitBeahviour::_damage)
        .Field("_animationDelay", &EnemyHitBeahviour::_animationDelay)
        .Field("_attackPushForce", &EnemyHitBeahviour::_attackPushForce)
        .Field("_minLimitAngle", &EnemyHitBeahviour::_minLimitAngle)
        .Field("_maxLimitAngle", &EnemyHitBeahviour::_maxLimitAngle)
        .Field("_attackBefereCD", &EnemyHitBeahviour::_attackBefereCD);
}

void EnemyHitBeahviour::Start() {
    EnemyBehaviour::Start();
    _closeToHitParameter = LookUpBool("CloseToHit");
}

void EnemyHitBeahviour::OnEnter() {
    SetGraphBool("AttackEnd", false);
    // A node activated again while active keeps one loop, or it would attack twice per delay.
    if (_attackLoop.IsRunning()) StopCoroutine(_attackLoop);
    _attackLoop = StartCoroutine(CorAttack());
}

void EnemyHitBeahviour::OnExit() {
    StopAllCoroutines();
}

void EnemyHitBeahviour::OnDeactivate() {
    StopAllCoroutines();
    // The override replaces the base version, so this call is what keeps the NodeLeft record.
    EnemyBehaviour::OnDeactivate();
}

void EnemyHitBeahviour::AttackAndWait() {
    Attack();
    // Stamped whether or not Attack got past its gate, so a refused attack also costs a full
    // delay.
    _timeNextHit = engine::Time::GameTime() + _attackDelay;
}

engine::Routine EnemyHitBeahviour::CorAttack() {
    if (!_attackBefereCD) {
        co_await engine::WaitForSeconds(_attackDelay);
        AttackAndWait();
    }
    while (true) {
        // With _attackBefereCD set, a first entry finds _timeNextHit at 0 and attacks without
        // delay; with a delay of 2, a hit at 10 and re-entry at 11, the wait is 1 second. One wait
        // is capped at 100 seconds.
        co_await engine::WaitForSeconds(
            std::max(0.0f, std::min(100.0f, _timeNextHit - engine::Time::GameTime())));
        AttackAndWait();
    }
}

float EnemyHitBeahviour::AngleFromHero(const engine::Vector3& hips, const engine::Vector3& position) {
    const engine::Vector3 d = position - hips;
    const float length = glm::length(d);
    if (!(length > 0)) return 0;
    // Rounding could carry the ratio just past 1, where acos gives NaN. An offset of (1, 1, 0)
    // gives about 0.707 and so 45 degrees.
    const float cosine = std::clamp(d.y / length, -1.0f, 1.0f);
    return std::acos(cosine) * engine::math::Rad2Deg;
}

bool EnemyHitBeahviour::GatePasses() const {
    PlayerController* target = TargetPlayer();
    engine::Transform* hips = target ? target->Hips() : nullptr;
    if (!hips) return false;
    const float angle = AngleFromHero(hips->Position(), transform()->Position());
    return angle >= _minLimitAngle && angle <= _maxLimitAngle;
}

}  // namespace game
