#pragma once
#include "engine/content/ReflectFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/BController/BehaviourVariables.h"

namespace game {

class PlayerController;

/// The variables an enemy's nodes share: whom it fights, where it shoots from and where it looks.
class EnemyVariables : public BehaviourVariables {
public:
    /// The hero this enemy fights; blows and projectiles aim at its hips.
    engine::Ref<PlayerController> TargetPlayer;
    /// Muzzle of the ranged weapon.
    engine::Ref<engine::Transform> ShootTransform;
    /// Where the enemy should face.
    engine::Vector3 LookAtPoint{0};
    /// Turning speed out of a fight, degrees per second.
    float RotateSpeedDefault = 0;
    /// Turning speed in a fight, degrees per second.
    float RotateSpeedInFight = 0;
    /// The turning speed in use.
    float CurrentRotateSpeed = 0;

    static void Reflect(engine::TypeBuilder<EnemyVariables>& t);
};

}  // namespace game
