/*
 * Fires a series of shots from one coroutine, so the burst follows a moving hero.
 */
#include "game/Projectiles/ShotBurst.h"

namespace game {

engine::Routine ShotBurst::CorAttackAnimation() {
    SetAnimatorTrigger("Attack");
    co_await engine::WaitForSeconds(_animationDelay);
    for (int shot = 0; shot < _shotCount; ++shot) {
        SetAnimatorTrigger("Attack");
        Fire(_projectileType, AimAtTarget(), _bulletSpeed, _bulletLifeTime);
        // The wait also follows the last shot: 3 shots 0.2 s apart end the attack about 0.6 s
        // after the first.
        co_await engine::WaitForSeconds(_shotDelay);
    }
    SetGraphBool("AttackEnd", true);
}

}  // namespace game
