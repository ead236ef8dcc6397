/*
 * Throws a volley of bombs at the target hero. Attack checks the gate, records the attack,
 * triggers the animation and leaves the rest to the CorThrow coroutine. After the delay, CorThrow
 * takes bombs from ProjectileManager one by one and launches each through Init.
 */
#include "game/Projectiles/RangeAttackTrajectory.h"

#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/Transform.h"
#include "game/Projectiles/ProjectileManager.h"
#include "game/Projectiles/ShootAngle.h"
#include "game/Projectiles/TrajectoryProjectile.h"
#include "game/Units/Behavior/EnemyVariables.h"
#include "game/Units/PlayerController.h"

namespace game {

void RangeAttackTrajectory::Reflect(engine::TypeBuilder<RangeAttackTrajectory>& t) {
    t.Base<EnemyHitBeahviour>()
        .Field("_projectileSpeed", &RangeAttackTrajectory::_projectileSpeed)
        .Field("_projectileLifeTime", &RangeAttackTrajectory::_projectileLifeTime)
        .Field("_angles", &RangeAttackTrajectory::_angles);
}

void RangeAttackTrajectory::Attack() {
    if (!GatePasses()) return;
    engine::EventLog::Record("Attack", {{"unit", UnitName()}, {"type", "range"}});
    SetAnimatorTrigger("Attack");
    StartCoroutine(CorThrow());
}

engine::Routine RangeAttackTrajectory::CorThrow() {
    co_await engine::WaitForSeconds(_animationDelay);
    EnemyVariables* v = _enemyVariables.Get();
    engine::Transform* muzzle = v && v->ShootTransform ? v->ShootTransform.Get() : transform();
    // Looked up after the wait, so the volley aims at where the hips are at the throw, not where
    // they were when the attack began.
    PlayerController* target = TargetPlayer();
    engine::Transform* hips = target ? target->Hips() : nullptr;
    ProjectileManager* manager = ProjectileManager::Instance();
    if (hips && manager) {
        const engine::Vector3 from = muzzle->Position();
        const engine::Vector3 aim = engine::math::SafeNormalize(hips->Position() - from);
        const int count = _angles.Count();
        for (int i = 0; i < count; ++i) {
            // The key is the force and the value the angle: an entry 300 → 15 launches with force
            // 300, turned 15 degrees from the aim line.
            const auto [force, angle] = _angles.AtIndex(i);
            auto* bomb = dynamic_cast<TrajectoryProjectile*>(manager->GetElement(ProjectileType::Bomb));
            if (!bomb) continue;
            bomb->Init(from, ShootAngle::Turn(aim, angle), force, _projectileLifeTime, _damage,
                       _attackPushForce);
        }
    }
    // Set even when nothing was thrown for want of hips or a manager.
    SetGraphBool("AttackEnd", true);
}

}  // namespace game
