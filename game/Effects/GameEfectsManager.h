#pragma once
#include "engine/content/ReflectFwd.h"
#include "engine/core/Ref.h"
#include "game/Effects/EffectsManager.h"

namespace game {

class Pool;

/// The effects manager of a level: one pool per effect type.
class GameEfectsManager : public EffectsManager {
public:
    /// The type's pool hands out an instance (created when none is parked). An unknown type throws
    /// "Effect type not assigned {0} to Effects"; a type whose pool the scene lacks logs that and gives null.
    engine::GameObject* GetEffect(EffectType type) override;
    /// The pool of a type (null for an unknown type or an empty slot).
    Pool* PoolOf(EffectType type) const;

    static void Reflect(engine::TypeBuilder<GameEfectsManager>& t);

private:
    const engine::Ref<Pool>* Slot(EffectType type) const;

    engine::Ref<Pool> _hitEffectPool;
    engine::Ref<Pool> _attachEffectPool;
    engine::Ref<Pool> _detachEffectPool;
    engine::Ref<Pool> _enemyDamageEffectPool;
    engine::Ref<Pool> _playerDamageEffectPool;
    engine::Ref<Pool> _shootEffectPool;
    engine::Ref<Pool> _explosionEffectPool;
    engine::Ref<Pool> _bombExplosionEffectPool;
    engine::Ref<Pool> _bulletStrikeEffectPool;
    engine::Ref<Pool> _plasmaStrikeEffectPool;
    engine::Ref<Pool> _teleportInEffectPool;
    engine::Ref<Pool> _teleportOutEffectPool;
};

}  // namespace game
