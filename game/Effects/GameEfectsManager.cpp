/*
 * Maps each effect type to its own pool and hands out instances from it. Slot holds the mapping,
 * and both PoolOf and GetEffect go through it. The pools themselves are assigned through the
 * reflected fields, so a level may leave some of them empty.
 */
#include "game/Effects/GameEfectsManager.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "game/Pools/Pool.h"

namespace game {

// Returns the address of the slot, not the pool, so that callers can tell two cases apart: null
// means an unknown type, while a pointer to an empty slot means a known type without a pool.
const engine::Ref<Pool>* GameEfectsManager::Slot(EffectType type) const {
    switch (type) {
        case EffectType::Hit:
            return &_hitEffectPool;
        case EffectType::Attach:
            return &_attachEffectPool;
        case EffectType::Dettach:
            return &_detachEffectPool;
        case EffectType::EnemyPoofDamage:
            return &_enemyDamageEffectPool;
        case EffectType::PlayerPoofDamage:
            return &_playerDamageEffectPool;
        case EffectType::Shoot:
            return &_shootEffectPool;
        case EffectType::Explosion:
            return &_explosionEffectPool;
        case EffectType::BombExplosion:
            return &_bombExplosionEffectPool;
        case EffectType::BulletStrike:
            return &_bulletStrikeEffectPool;
        case EffectType::PlasmaStrike:
            return &_plasmaStrikeEffectPool;
        case EffectType::TeleportIn:
            return &_teleportInEffectPool;
        case EffectType::TeleportOut:
            return &_teleportOutEffectPool;
    }
    // Reached only by a number outside the enum, such as 12. A new type needs a case above as well
    // as a field and its line in Reflect.
    return nullptr;
}

Pool* GameEfectsManager::PoolOf(EffectType type) const {
    const engine::Ref<Pool>* slot = Slot(type);
    // Both cases end as null here; GetEffect keeps them apart.
    return slot ? slot->Get() : nullptr;
}

engine::GameObject* GameEfectsManager::GetEffect(EffectType type) {
    // Built up front because both failures below use it. An unlisted value shows as its number:
    // "Effect type not assigned 12 to Effects".
    const std::string message = fmt::format("Effect type not assigned {0} to Effects", EffectTypeName(type));
    const engine::Ref<Pool>* slot = Slot(type);
    if (!slot) throw std::invalid_argument(message);
    // A scene without this effect's pool is a content fault: the effect is skipped, the caller goes on.
    Pool* pool = slot->Get();
    if (!pool) {
        engine::Log::Error(message);
        return nullptr;
    }
    return pool->GetElement();
}

void GameEfectsManager::Reflect(engine::TypeBuilder<GameEfectsManager>& t) {
    t.Field("_hitEffectPool", &GameEfectsManager::_hitEffectPool)
        .Field("_attachEffectPool", &GameEfectsManager::_attachEffectPool)
        .Field("_detachEffectPool", &GameEfectsManager::_detachEffectPool)
        .Field("_enemyDamageEffectPool", &GameEfectsManager::_enemyDamageEffectPool)
        .Field("_playerDamageEffectPool", &GameEfectsManager::_playerDamageEffectPool)
        .Field("_shootEffectPool", &GameEfectsManager::_shootEffectPool)
        .Field("_explosionEffectPool", &GameEfectsManager::_explosionEffectPool)
        .Field("_bombExplosionEffectPool", &GameEfectsManager::_bombExplosionEffectPool)
        .Field("_bulletStrikeEffectPool", &GameEfectsManager::_bulletStrikeEffectPool)
        .Field("_plasmaStrikeEffectPool", &GameEfectsManager::_plasmaStrikeEffectPool)
        .Field("_teleportInEffectPool", &GameEfectsManager::_teleportInEffectPool)
        .Field("_teleportOutEffectPool", &GameEfectsManager::_teleportOutEffectPool);
}

}  // namespace game
