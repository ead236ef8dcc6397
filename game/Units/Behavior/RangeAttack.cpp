/*
 * Fires one projectile some time after the attack begins. Attack checks the gate and starts the
 * routine, which waits, aims, fires and reports the end to the graph. AimAtTarget signals a
 * missing target with a zero vector and Fire takes that same vector as no shot, so the two have to
 * keep agreeing on it.
 */
#include "game/Units/Behavior/RangeAttack.h"

#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/Transform.h"
#include "game/Projectiles/Bullet.h"
#include "game/Projectiles/ProjectileManager.h"
#include "game/Units/Behavior/EnemyVariables.h"
#include "game/Units/PlayerController.h"

namespace game {

void RangeAttack::Reflect(engine::TypeBuilder<RangeAttack>& t) {
    t.Base<EnemyHitBeahviour>()
        .Field("_bulletSpeed", &RangeAttack::_bulletSpeed)
        .Field("_bulletLifeTime", &RangeAttack::_bulletLifeTime)
        .Field("_projectileType", &RangeAttack::_projectileType);
}

void RangeAttack::Attack() {
    if (!GatePasses()) return;
    engine::EventLog::Record("Attack", {{"unit", UnitName()}, {"type", "range"}});
    SetAnimatorTrigger("Attack");
    StartCoroutine(CorAttackAnimation());
}

engine::Routine RangeAttack::CorAttackAnimation() {
    co_await engine::WaitForSeconds(_animationDelay);
    // Aimed after the wait, so the shot goes to where the hips are now and not to where they were
    // when the attack began.
    Fire(_projectileType, AimAtTarget(), _bulletSpeed, _bulletLifeTime);
    // Raised even when Fire returned null, so the graph hears of the end without a shot too.
    SetGraphBool("AttackEnd", true);
}

engine::Transform* RangeAttack::Muzzle() const {
    EnemyVariables* v = _enemyVariables.Get();
    engine::Transform* muzzle = v ? v->ShootTransform.Get() : nullptr;
    return muzzle ? muzzle : transform();
}

engine::Vector3 RangeAttack::AimAtTarget() const {
    PlayerController* target = TargetPlayer();
    engine::Transform* hips = target ? target->Hips() : nullptr;
    if (!hips) return engine::Vector3(0);
    return engine::math::SafeNormalize(hips->Position() - Muzzle()->Position());
}

Bullet* RangeAttack::Fire(ProjectileType type, const engine::Vector3& direction, float speed,
                          float lifeTime) {
    // A shot with no target (the hero left the level between the gate and the shot) is not fired.
    if (direction == engine::Vector3(0)) return nullptr;
    ProjectileManager* manager = ProjectileManager::Instance();
    if (!manager) return nullptr;
    // The cast gives null both for no element and for one that is not a Bullet.
    Bullet* projectile = dynamic_cast<Bullet*>(manager->GetElement(type));
    if (!projectile) return nullptr;
    // Speed and life time are the caller's, while damage and push force come from this node.
    projectile->Init(Muzzle()->Position(), direction, speed, lifeTime, _damage, _attackPushForce);
    return projectile;
}

}  // namespace game
