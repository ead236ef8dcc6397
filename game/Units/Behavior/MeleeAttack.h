#pragma once
// The melee blow: the strike animation starts and, `_animationDelay` later, the blow lands on the
// target hero wherever it is; the graph's "CloseToHit" decides when this node is active.
#include "game/Units/Behavior/EnemyHitBeahviour.h"

#include "engine/content/Reflection.h"

namespace game {

class MeleeAttack : public EnemyHitBeahviour {
public:
    static void Reflect(engine::TypeBuilder<MeleeAttack>& t) { t.Base<EnemyHitBeahviour>(); }

protected:
    void Attack() override;
    /// The strike: waits the animation delay, then hits and pushes the target hero.
    virtual engine::Routine CorAttackAnimation();
    /// Lands one blow on the target hero.
    void Strike();
};

}  // namespace game
