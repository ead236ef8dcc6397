/*
 * Exposes the shared enemy variables to content under their own names; nodes reach the object
 * through EnemyBehaviour::Variables, and FlyMoveBehaviour rewrites LookAtPoint as it moves,
 * replacing whatever content set.
 */
#include "game/Units/Behavior/EnemyVariables.h"

#include "engine/content/Reflection.h"
#include "game/Units/PlayerController.h"

namespace game {

void EnemyVariables::Reflect(engine::TypeBuilder<EnemyVariables>& t) {
    t.Base<BehaviourVariables>()
        .Field("TargetPlayer", &EnemyVariables::TargetPlayer)
        .Field("ShootTransform", &EnemyVariables::ShootTransform)
        .Field("LookAtPoint", &EnemyVariables::LookAtPoint)
        .Field("RotateSpeedDefault", &EnemyVariables::RotateSpeedDefault)
        .Field("RotateSpeedInFight", &EnemyVariables::RotateSpeedInFight)
        .Field("CurrentRotateSpeed", &EnemyVariables::CurrentRotateSpeed);
}

}  // namespace game
