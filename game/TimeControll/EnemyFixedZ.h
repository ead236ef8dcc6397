#pragma once
#include "engine/content/ReflectFwd.h"
#include "engine/core/Ref.h"
#include "game/TimeControll/FixedZ.h"

namespace game {

class StrongEnemy;
class Unit;

/// Keeps an enemy that has lost its balance in the play plane, until it dies.
class EnemyFixedZ : public FixedZ {
public:
    /// Stops pinning (the enemy stands again).
    void OnBalanceRestored();

    static void Reflect(engine::TypeBuilder<EnemyFixedZ>& t);

protected:
    /// Records the depth and waits for the enemy to lose its balance.
    void Start() override;
    void OnDestroy() override;

private:
    void OnBalanceLost(Unit* unit);
    void OnEnemyDie(Unit* unit);
    void Unsubscribe();

    engine::Ref<StrongEnemy> _simpleEnemy;
};

}  // namespace game
