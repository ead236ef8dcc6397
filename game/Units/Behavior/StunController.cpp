/*
 * Runs the stun as a timed wait that a new entry restarts. OnEnter drops the weapons, starts
 * CorStun and switches on the animator flag and the effect; CorStun undoes these when the time is
 * up. OnExit cancels the wait and hides the effect.
 */
#include "game/Units/Behavior/StunController.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "game/BController/BehaviourControllerParameter.h"
#include "game/Units/StrongEnemy.h"
#include "game/Weapons/WeaponStaff.h"

namespace game {

void StunController::Reflect(engine::TypeBuilder<StunController>& t) {
    t.Base<EnemyBehaviour>()
        .Field("_stanDuration", &StunController::_stanDuration)
        .Field("_stunEffect", &StunController::_stunEffect)
        .Field("_staff", &StunController::_staff);
}

void StunController::Start() {
    EnemyBehaviour::Start();
    _isStunned = LookUpBool("IsStunned");
}

void StunController::OnEnter() {
    // With the balance lost the entry does nothing at all, so the weapons are kept as well.
    if (GetGraphBool("BalanceIsLost")) return;
    DropWeapons();
    // A blow during a stun starts the stun over; an older wait must not end the new one early.
    if (_stunWait.IsRunning()) StopCoroutine(_stunWait);
    _stunWait = StartCoroutine(CorStun());
    SetAnimatorBool("IsStunned", true);
    ShowEffect(true);
}

void StunController::OnExit() {
    if (_stunWait.IsRunning()) StopCoroutine(_stunWait);
    _stunWait = {};
    ShowEffect(false);
}

void StunController::DropWeapons() {
    std::vector<engine::Ref<WeaponStaff>> staff;
    // Emptied before the first Drop, so a call that comes back here meanwhile finds nothing left
    // and cannot disturb the loop.
    staff.swap(_staff);
    for (const auto& s : staff)
        if (WeaponStaff* weapon = s.Get()) weapon->Drop(Enemy());
}

void StunController::SetStaff(std::vector<WeaponStaff*> staff) {
    _staff.clear();
    for (WeaponStaff* s : staff)
        _staff.emplace_back(s);
}

engine::Routine StunController::CorStun() {
    co_await engine::WaitForSeconds(_stanDuration);
    // Written directly and ahead of UpdateGraph, so the evaluation asked for next finds the stun
    // over.
    if (_isStunned) _isStunned->BoolValue = false;
    UpdateGraph();
    SetAnimatorBool("IsStunned", false);
    ShowEffect(false);
}

void StunController::ShowEffect(bool show) {
    if (engine::GameObject* effect = _stunEffect.Get()) effect->SetActive(show);
}

}  // namespace game
