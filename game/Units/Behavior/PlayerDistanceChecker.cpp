/*
 * Polls the distance to the main hero and turns it into graph flags, a target and a look-at point.
 * OnEnter starts CorCheck, which measures, lets CheckDistance write the flags and calls
 * UpdateGraph when it reports a change. StartFight and MakeCalm are the two ends of a fight: they
 * switch the animator, the near flag and the look-at routine together. Distance and look-at point
 * follow the main hero, while the target may be another hero picked at random.
 */
#include "game/Units/Behavior/PlayerDistanceChecker.h"

#include "engine/content/Reflection.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/BController/BehaviourControllerParameter.h"
#include "game/GameManager/GeneralObjects.h"
#include "game/Units/Behavior/EnemyVariables.h"
#include "game/Units/PlayerController.h"

namespace game {

namespace {
constexpr float kCheckPeriod = 0.2f;

// A null parameter reads as false and Write skips it, so callers need no null checks of their own.
bool IsOn(const BehaviourControllerParameter* p) {
    return p && p->BoolValue;
}
void Write(BehaviourControllerParameter* p, bool value) {
    if (p) p->BoolValue = value;
}
}  // namespace

void PlayerDistanceChecker::Reflect(engine::TypeBuilder<PlayerDistanceChecker>& t) {
    t.Base<EnemyBehaviour>()
        .Field("_detectPlayerDistance", &PlayerDistanceChecker::_detectPlayerDistance)
        .Field("_distanceToHitMelee", &PlayerDistanceChecker::_distanceToHitMelee)
        .Field("_distanceToHitRange", &PlayerDistanceChecker::_distanceToHitRange)
        .Field("_isRange", &PlayerDistanceChecker::_isRange);
}

void PlayerDistanceChecker::Awake() {
    // Chosen once, so changing `_isRange` or either distance after Awake does not alter the
    // distance in use.
    _distanceToHit = _isRange ? _distanceToHitRange : _distanceToHitMelee;
}

PlayerController* PlayerDistanceChecker::MainHero() {
    GeneralObjects* objects = GeneralObjects::Instance();
    return objects ? objects->PlayerController() : nullptr;
}

void PlayerDistanceChecker::Start() {
    EnemyBehaviour::Start();
    if (EnemyVariables* v = _enemyVariables.Get()) v->TargetPlayer.Reset(MainHero());
    _playerNearParameter = LookUpBool("PlayerNear");
    _closeToHitParameter = LookUpBool("CloseToHit");
    _balanceIsLost = LookUpBool("BalanceIsLost");
    _isStanned = LookUpBool("IsStunned");
}

void PlayerDistanceChecker::OnEnter() {
    // The check runs on after the node is left, so a second entry must not start a second one.
    if (_checkRoutine.IsRunning()) return;
    _checkRoutine = StartCoroutine(CorCheck());
}

void PlayerDistanceChecker::OnExit() {
    // The check and the look-at routine outlive the node unless the balance is lost; only then
    // does leaving stop them.
    if (IsOn(_balanceIsLost)) StopAllCoroutines();
}

engine::Routine PlayerDistanceChecker::CorCheck() {
    co_await engine::WaitForEndOfFrame();
    while (!TargetPlayer()) {
        PlayerController* main = MainHero();
        EnemyVariables* v = _enemyVariables.Get();
        // With no hero registered or no variables there is nothing to assign, so try again one
        // period later.
        if (!main || !v) {
            co_await engine::WaitForSeconds(kCheckPeriod);
            continue;
        }
        v->TargetPlayer.Reset(main);
    }
    while (true) {
        PlayerController* main = MainHero();
        engine::Transform* hips = main ? main->Hips() : nullptr;
        if (!hips) {
            // The registry lost its hero (level teardown): nothing to measure until one comes back.
            co_await engine::WaitForSeconds(kCheckPeriod);
            continue;
        }
        _distance = glm::distance(transform()->Position(), hips->Position());
        if (_distance <= _detectPlayerDistance) {
            PlayerController* target = TargetPlayer();
            // The order of the tests matters: a new hero is picked only when the target is missing
            // or dead. If none can be picked the fight ends and so does this routine, which leaves
            // OnEnter free to start a new check.
            if ((!target || !target->IsAlive()) && !ChooseRandomPlayer()) {
                MakeCalm();
                co_return;
            }
            if (CheckDistance()) UpdateGraph();
        } else {
            // Out of detection range the hitting flag falls even while the balance is lost, but
            // the fight itself is kept up until the balance is back.
            if (IsOn(_closeToHitParameter)) {
                Write(_closeToHitParameter, false);
                UpdateGraph();
            }
            if (IsOn(_playerNearParameter) && !IsOn(_balanceIsLost)) MakeCalm();
        }
        co_await engine::WaitForSeconds(kCheckPeriod);
    }
}

// With a hitting distance of 2, a first reading of 5 starts the fight and returns true. A
// following 1.5 raises "CloseToHit" and returns true, 1.4 changes nothing and returns false, and
// exactly 2 clears the flag again, because the comparison is strict.
bool PlayerDistanceChecker::CheckDistance() {
    // Read before StartFight, which raises the same flag; read afterwards, the last return could
    // not report that the fight has just begun.
    const bool wasNear = IsOn(_playerNearParameter);
    if (!wasNear) StartFight();
    if (_distance < _distanceToHit) {
        if (!IsOn(_closeToHitParameter)) {
            Write(_closeToHitParameter, true);
            return true;
        }
    } else if (IsOn(_closeToHitParameter)) {
        Write(_closeToHitParameter, false);
        return true;
    }
    return !wasNear;
}

void PlayerDistanceChecker::StartFight() {
    SetAnimatorBool("Fight", true);
    ChooseRandomPlayer();
    Write(_playerNearParameter, true);
    if (EnemyVariables* v = _enemyVariables.Get()) v->CurrentRotateSpeed = v->RotateSpeedInFight;
    // A look-at routine left from before is replaced, so two never write the point side by side.
    if (_lookAtPositonRoutine.IsRunning()) StopCoroutine(_lookAtPositonRoutine);
    _lookAtPositonRoutine = StartCoroutine(CorLookAtPosition());
}

engine::Routine PlayerDistanceChecker::CorLookAtPosition() {
    while (true) {
        // The wait stands first in the loop so that the stunned `continue` still gives up the
        // frame instead of spinning.
        co_await engine::WaitForEndOfFrame();
        if (IsOn(_isStanned)) continue;
        PlayerController* main = MainHero();
        EnemyVariables* v = _enemyVariables.Get();
        if (main && main->Hips() && v) v->LookAtPoint = main->Hips()->Position();
    }
}

bool PlayerDistanceChecker::ChooseRandomPlayer() {
    GeneralObjects* objects = GeneralObjects::Instance();
    if (!objects) return false;
    const std::vector<PlayerController*> heroes = objects->PlayerControllers();
    if (heroes.empty()) return false;
    PlayerController* chosen = heroes[engine::Random::Range(0, static_cast<int>(heroes.size()) - 1)];
    if (EnemyVariables* v = _enemyVariables.Get()) v->TargetPlayer.Reset(chosen);
    return true;
}

// Ends the fight and hands the target back to the main hero. Both flags are down before
// UpdateGraph is called, so the graph does not get asked about a half-calmed state.
void PlayerDistanceChecker::MakeCalm() {
    if (EnemyVariables* v = _enemyVariables.Get()) v->TargetPlayer.Reset(MainHero());
    Write(_closeToHitParameter, false);
    Write(_playerNearParameter, false);
    SetAnimatorBool("Fight", false);
    if (_lookAtPositonRoutine.IsRunning()) StopCoroutine(_lookAtPositonRoutine);
    _lookAtPositonRoutine = {};
    UpdateGraph();
}

}  // namespace game
