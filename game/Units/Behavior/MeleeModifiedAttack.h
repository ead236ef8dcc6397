#pragma once
// The club attack: the melee gate and the "Attack" trigger as usual, but the strike is the club's
// swing; its briefly enabled collider does the hurting, so `_damage` and `_attackPushForce` go unused.
#include "engine/core/Ref.h"
#include "game/Units/Behavior/MeleeAttack.h"

namespace game {

class ClubWeapon;

class MeleeModifiedAttack : public MeleeAttack {
public:
    static void Reflect(engine::TypeBuilder<MeleeModifiedAttack>& t);

protected:
    engine::Routine CorAttackAnimation() override;

    engine::Ref<ClubWeapon> _clubWeapon;
};

}  // namespace game
