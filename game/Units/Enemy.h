#pragma once
#include "engine/content/Reflection.h"
#include "engine/core/Event.h"
#include "game/Units/Unit.h"

namespace game {

/// Base of the enemies and bosses.
class Enemy : public Unit {
public:
    using EnemyDieHandler = engine::Event<Enemy*>;

    /// Raised with this enemy after Died.
    EnemyDieHandler EnemyDied;

    /// Whether this is the level's boss.
    bool IsBoss() const { return _isBoss; }

    static void Reflect(engine::TypeBuilder<Enemy>& t) { t.Base<Unit>().Field("_isBoss", &Enemy::_isBoss); }

protected:
    Enemy() = default;
    /// Raises EnemyDied with this enemy.
    void DieHandler() { EnemyDied.Invoke(this); }

    bool _isBoss = false;
};

}  // namespace game
