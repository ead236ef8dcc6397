/*
 * Holds an enemy at its starting depth from the moment it loses its balance until it recovers or
 * dies. The enemy's events start and stop the pinning routine inherited from FixedZ.
 */
#include "game/TimeControll/EnemyFixedZ.h"

#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "game/Units/StrongEnemy.h"

namespace game {

// Replaces the base Start without calling it, since that one pins at once. The depth is taken
// here, before any fall can shift it.
void EnemyFixedZ::Start() {
    _fixedZ = transform()->Position().z;
    if (StrongEnemy* enemy = _simpleEnemy.Get()) {
        enemy->BalancelIsLost.Subscribe(this, &EnemyFixedZ::OnBalanceLost);
        enemy->Died.Subscribe(this, &EnemyFixedZ::OnEnemyDie);
    }
}

void EnemyFixedZ::OnBalanceLost(Unit* /*unit*/) {
    StopAllCoroutines();  // one pin at a time, however often the balance goes
    StartCoroutine(CorFixedZ());
}

void EnemyFixedZ::OnBalanceRestored() {
    StopAllCoroutines();
}

void EnemyFixedZ::OnEnemyDie(Unit* /*unit*/) {
    StopAllCoroutines();
    // With the subscriptions gone, a later loss of balance can't start a new pin on a dead enemy.
    Unsubscribe();
}

void EnemyFixedZ::OnDestroy() {
    Unsubscribe();
}

void EnemyFixedZ::Unsubscribe() {
    if (StrongEnemy* enemy = _simpleEnemy.Get()) {
        enemy->BalancelIsLost.Unsubscribe(this, &EnemyFixedZ::OnBalanceLost);
        enemy->Died.Unsubscribe(this, &EnemyFixedZ::OnEnemyDie);
    }
}

void EnemyFixedZ::Reflect(engine::TypeBuilder<EnemyFixedZ>& t) {
    t.Field("_simpleEnemy", &EnemyFixedZ::_simpleEnemy);
}

}  // namespace game
