/*
 * Hands out pooled projectiles by type. The component publishes itself as the shared instance when
 * it wakes, and GetElement maps the requested type to one of three pools and passes on what that
 * pool returns.
 */
#include "game/Projectiles/ProjectileManager.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "game/Pools/ElementsPool.h"

namespace game {

void ProjectileManager::Reflect(engine::TypeBuilder<ProjectileManager>& t) {
    t.Field("_bulletsPool", &ProjectileManager::_bulletsPool)
        .Field("_bombsPool", &ProjectileManager::_bombsPool)
        .Field("_plasmaPool", &ProjectileManager::_plasmaPool);
}

void ProjectileManager::Awake() {
    _instance.Reset(this);
}

void ProjectileManager::OnDestroy() {
    // If a second manager has taken over the instance, destroying the first one must not clear the
    // newer registration.
    if (_instance.Get() == this) _instance.Reset();
}

IPoolElement* ProjectileManager::GetElement(ProjectileType type) {
    ElementsPool* pool = nullptr;
    switch (type) {
        case ProjectileType::Bullet:
            pool = _bulletsPool.Get();
            break;
        case ProjectileType::Plasma:
            pool = _plasmaPool.Get();
            break;
        case ProjectileType::Bomb:
            pool = _bombsPool.Get();
            break;
        default:
            throw std::runtime_error(fmt::format("For the {0} not assigned Pool", ProjectileTypeName(type)));
    }
    if (!pool) {
        engine::Log::Error("For the {0} not assigned Pool", ProjectileTypeName(type));
        // A caller has to check for null; RangeAttackTrajectory's dynamic_cast keeps it null and
        // skips that bomb.
        return nullptr;
    }
    return pool->GetElement();
}

}  // namespace game
