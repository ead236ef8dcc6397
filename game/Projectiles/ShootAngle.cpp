/*
 * Fires a fan of shots around a single aim, taken once after the delay, so the angles between the
 * shots stay as configured.
 */
#include "game/Projectiles/ShootAngle.h"

namespace game {

engine::Vector3 ShootAngle::Turn(const engine::Vector3& aim, float degrees) {
    // With 90 degrees, (1, 0, 0) becomes (0, 1, 0).
    return engine::math::SafeNormalize(engine::math::AngleAxis(degrees, engine::math::Forward) * aim);
}

engine::Routine ShootAngle::CorAttackAnimation() {
    SetAnimatorTrigger("Attack");
    co_await engine::WaitForSeconds(_animationDelay);
    SetAnimatorTrigger("Attack");
    const engine::Vector3 aim = AimAtTarget();
    for (float angle : _angles)
        Fire(_projectileType, Turn(aim, angle), _bulletSpeed, _bulletLifeTime);
    SetGraphBool("AttackEnd", true);
}

}  // namespace game
