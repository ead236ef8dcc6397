/*
 * Gives enemy graph nodes their common lookups and a guarded route to graph parameters and the
 * animator. Start fills the shared references once, and the helpers then pass over a null one, so
 * a derived class that overrides Start must call this one first. The graph helpers don't depend on
 * Start: they find the controller anew through Controller(), or on the same object when that gives
 * null.
 */
#include "game/Units/Behavior/EnemyBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "game/BController/BehaviourController.h"
#include "game/Units/Behavior/EnemyVariables.h"
#include "game/Units/PlayerController.h"
#include "game/Units/StrongEnemy.h"

namespace game {

void EnemyBehaviour::Reflect(engine::TypeBuilder<EnemyBehaviour>& t) {
    t.Base<BaseBehaviour>().Field("_enemy", &EnemyBehaviour::_enemy);
}

void EnemyBehaviour::Start() {
    // A reference set in content wins; otherwise the enemy is sought on this object. This must
    // come before the animator is read, which goes through _enemy.
    if (!_enemy) _enemy.Reset(GetComponent<StrongEnemy>());
    BehaviourController* controller = Controller();
    if (!controller) controller = GetComponent<BehaviourController>();
    // The cast gives null when the controller has no variables or they are of another type, and
    // TargetPlayer then reports no hero.
    _enemyVariables.Reset(
        controller ? dynamic_cast<game::EnemyVariables*>(controller->BehaviourVariables.Get()) : nullptr);
    _characterController.Reset(GetComponent<engine::CharacterController>());
    _animator.Reset(_enemy ? _enemy->GetAnimator() : nullptr);
}

PlayerController* EnemyBehaviour::TargetPlayer() const {
    game::EnemyVariables* v = _enemyVariables.Get();
    return v ? v->TargetPlayer.Get() : nullptr;
}

void EnemyBehaviour::OnActivate() {
    engine::EventLog::Record("NodeEntered", {{"unit", UnitName()}, {"node", BehaviorName}});
}

void EnemyBehaviour::OnDeactivate() {
    engine::EventLog::Record("NodeLeft", {{"unit", UnitName()}, {"node", BehaviorName}});
}

std::string EnemyBehaviour::UnitName() const {
    // Falls back to the node's own object so that log entries made without an enemy still carry a
    // name.
    if (StrongEnemy* enemy = _enemy.Get()) return enemy->gameObject()->Name();
    return gameObject()->Name();
}

BehaviourControllerParameter* EnemyBehaviour::LookUpBool(const std::string& name) const {
    BehaviourController* controller = Controller();
    if (!controller) controller = GetComponent<BehaviourController>();
    BehaviourControllerParameter* p = controller ? controller->Parameters.GetParametr(name) : nullptr;
    if (!p) {
        engine::Log::Error("Parameter {0} not found.", name);
        return nullptr;
    }
    if (p->ParametrType != ParametrType::Bool) {
        engine::Log::Error("Parameter {0} is not bool.", name);
        return nullptr;
    }
    return p;
}

void EnemyBehaviour::SetGraphBool(const std::string& name, bool value) const {
    BehaviourController* controller = Controller();
    if (!controller) controller = GetComponent<BehaviourController>();
    // LookUpBool serves here as the type check and the source of the error line; the write itself
    // goes through the controller.
    if (!controller || !LookUpBool(name)) return;
    controller->SetBool(name, value);
}

bool EnemyBehaviour::GetGraphBool(const std::string& name) const {
    BehaviourControllerParameter* p = LookUpBool(name);
    return p && p->BoolValue;
}

void EnemyBehaviour::UpdateGraph() const {
    BehaviourController* controller = Controller();
    if (!controller) controller = GetComponent<BehaviourController>();
    if (controller) controller->UpdateState();
}

void EnemyBehaviour::SetAnimatorBool(const std::string& name, bool value) const {
    if (engine::Animator* a = _animator.Get()) a->SetBool(name, value);
}

void EnemyBehaviour::SetAnimatorTrigger(const std::string& name) const {
    if (engine::Animator* a = _animator.Get()) a->SetTrigger(name);
}

}  // namespace game
