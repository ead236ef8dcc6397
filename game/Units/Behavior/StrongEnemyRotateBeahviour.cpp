/*
 * Turns the enemy one step per update toward the shared look-at point, then hands over to the
 * walk. OnEnter only sets the animator flag; ControllerUpdate repeats the step and the finish
 * test. Point and speed are read afresh from EnemyVariables each time, and the walk writes them
 * too, so either may change in mid-turn.
 */
#include "game/Units/Behavior/StrongEnemyRotateBeahviour.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/BController/BehaviourControllerParameter.h"
#include "game/Units/Behavior/EnemyVariables.h"

namespace game {

void StrongEnemyRotateBeahviour::Start() {
    EnemyBehaviour::Start();
    _rotateParameter = LookUpBool("Rotate");
}

void StrongEnemyRotateBeahviour::OnEnter() {
    SetAnimatorBool("Rotate", true);
}

void StrongEnemyRotateBeahviour::ControllerUpdate() {
    EnemyVariables* v = Variables();
    if (!v) return;
    engine::Transform* t = transform();
    const engine::Vector3 position = t->Position();
    v->LookAtPoint.y = position.y;
    engine::Vector3 direction = v->LookAtPoint + engine::Vector3(0, 0, -1) - position;
    direction.y = 0;
    // A point straight above or below gives no direction: keep facing as we are.
    const engine::Quaternion wanted = glm::length(direction) > engine::math::Epsilon
                                          ? engine::math::LookRotation(direction)
                                          : t->Rotation();
    t->SetRotation(engine::math::RotateTowards(t->Rotation(), wanted,
                                               v->CurrentRotateSpeed * engine::Time::DeltaTime()));
    // Measured after the step just taken, so the update that brings the enemy within the limit
    // also ends the turn.
    if (engine::math::Angle(t->Rotation(), wanted) < kFacedDegrees) {
        if (_rotateParameter) _rotateParameter->BoolValue = false;
        SetGraphBool("Move", true);
        SetAnimatorBool("Rotate", false);
    }
}

}  // namespace game
