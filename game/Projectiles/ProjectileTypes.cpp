/*
 * Ties the projectile classes to the names content uses for them; the fields themselves are listed
 * by each class's own Reflect.
 */
#include "game/Projectiles/ProjectileTypes.h"

#include "engine/content/Reflection.h"
#include "game/Projectiles/Bullet.h"
#include "game/Projectiles/ProjectileManager.h"
#include "game/Projectiles/RangeAttackTrajectory.h"
#include "game/Projectiles/ShootAngle.h"
#include "game/Projectiles/ShotBurst.h"
#include "game/Projectiles/TrajectoryProjectile.h"

namespace game {

void RegisterProjectileTypes(engine::TypeRegistry& r) {
    // The numbers repeat the enum's values by hand, so a type added or renumbered there has to be
    // changed here as well.
    r.AddEnum<ProjectileType>("ProjectileType", {{"Bullet", 0}, {"Plasma", 1}, {"Bomb", 2}});
    r.AddComponent<ProjectileManager>("ProjectileManager");
    r.AddComponent<Bullet>("Bullet");
    r.AddComponent<TrajectoryProjectile>("TrajectoryProjectile");
    r.AddComponent<ShotBurst>("ShotBurst");
    r.AddComponent<ShootAngle>("ShootAngle");
    r.AddComponent<RangeAttackTrajectory>("RangeAttackTrajectory");
}

}  // namespace game
