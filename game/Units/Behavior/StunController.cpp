#include "game/Units/Behavior/StunController.h"

#include "engine/core/GameObject.h"
#include "game/BController/BehaviourControllerParameter.h"

namespace game {

void StunController::Reflect(engine::TypeBuilder<StunController>& t) {
    t.Base<EnemyBehaviour>()
        .Field("_stanDuration", &StunController::_stanDuration)
        .Field("_stunEffect", &StunController::_stunEffect);
}

void StunController::Start() {
    EnemyBehaviour::Start();
    _isStunned = LookUpBool("IsStunned");
}

void StunController::OnEnter() {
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
    std::vector<std::function<void()>> staff;
    staff.swap(_staff);
    for (auto& drop : staff)
        if (drop) drop();
}

engine::Routine StunController::CorStun() {
    co_await engine::WaitForSeconds(_stanDuration);
    if (_isStunned) _isStunned->BoolValue = false;
    UpdateGraph();
    SetAnimatorBool("IsStunned", false);
    ShowEffect(false);
}

void StunController::ShowEffect(bool show) {
    if (engine::GameObject* effect = _stunEffect.Get()) effect->SetActive(show);
}

}  // namespace game
