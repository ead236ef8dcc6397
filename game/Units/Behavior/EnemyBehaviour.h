#pragma once
// Base of the enemy's graph nodes: finds the enemy, its shared variables, its character controller and
// its animator when it starts, and gives the nodes checked access to the graph's parameters.
#include <string>

#include "engine/content/ReflectFwd.h"
#include "engine/core/Ref.h"
#include "game/BController/BaseBehaviour.h"

namespace engine {
class Animator;
class CharacterController;
}  // namespace engine

namespace game {

class BehaviourControllerParameter;
class EnemyVariables;
class PlayerController;
class StrongEnemy;

class EnemyBehaviour : public BaseBehaviour {
public:
    StrongEnemy* Enemy() const { return _enemy.Get(); }
    game::EnemyVariables* Variables() const { return _enemyVariables.Get(); }
    /// The hero this enemy fights (null when there is none or no variables node).
    PlayerController* TargetPlayer() const;

    static void Reflect(engine::TypeBuilder<EnemyBehaviour>& t);

protected:
    EnemyBehaviour() = default;

    /// The common start: every derived start runs it first.
    void Start() override;
    /// Records the node's entry and exit in the event log.
    void OnActivate() override;
    void OnDeactivate() override;

    /// The graph's Bool parameter `name`, to read and write directly. A missing or mistyped one logs
    /// the graph's error and gives null, so the node works on without it instead of ending the game.
    BehaviourControllerParameter* LookUpBool(const std::string& name) const;
    /// Sets a Bool through the graph (one evaluation at the end of the frame); logs when it is missing.
    void SetGraphBool(const std::string& name, bool value) const;
    /// Reads a Bool of the graph; false (with the error line) when it is missing.
    bool GetGraphBool(const std::string& name) const;
    /// Evaluates the whole graph now.
    void UpdateGraph() const;
    /// The animator's bool and trigger, when the enemy has an animator.
    void SetAnimatorBool(const std::string& name, bool value) const;
    void SetAnimatorTrigger(const std::string& name) const;
    /// Name of the unit for the event log.
    std::string UnitName() const;

    engine::Ref<StrongEnemy> _enemy;
    engine::Ref<game::EnemyVariables> _enemyVariables;
    engine::Ref<engine::CharacterController> _characterController;
    engine::Ref<engine::Animator> _animator;
};

}  // namespace game
