#pragma once
// The ranged attack: the shot animation starts and, `_animationDelay` later, one projectile leaves
// the muzzle toward the target hero's hips. ShotBurst and ShootAngle replace the shot routine.
#include "game/Projectiles/ProjectileType.h"
#include "game/Units/Behavior/EnemyHitBeahviour.h"

namespace engine {
class Transform;
}

namespace game {

class Bullet;

class RangeAttack : public EnemyHitBeahviour {
public:
    static void Reflect(engine::TypeBuilder<RangeAttack>& t);

protected:
    void Attack() override;
    /// The shot: waits the animation delay, fires one projectile and raises "AttackEnd".
    virtual engine::Routine CorAttackAnimation();

    /// The muzzle: the variables' ShootTransform, or the node's own object when none is set.
    engine::Transform* Muzzle() const;
    /// Unit direction from the muzzle to the target hero's hips (zero when there is no target).
    engine::Vector3 AimAtTarget() const;
    /// Takes a projectile of `type` from the scene's manager and launches it from the muzzle along
    /// `direction` with this node's tuning; null when no projectile could be had.
    Bullet* Fire(ProjectileType type, const engine::Vector3& direction, float speed, float lifeTime);

    float _bulletSpeed = 10;
    float _bulletLifeTime = 3;
    ProjectileType _projectileType = ProjectileType::Bullet;
};

}  // namespace game
