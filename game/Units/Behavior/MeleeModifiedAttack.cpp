/*
 * Replaces the timed strike with one call to the club's Attack, made without waiting for
 * `_animationDelay`; an unset club makes the strike do nothing.
 */
#include "game/Units/Behavior/MeleeModifiedAttack.h"

#include "engine/content/Reflection.h"
#include "game/Weapons/ClubWeapon.h"

namespace game {

void MeleeModifiedAttack::Reflect(engine::TypeBuilder<MeleeModifiedAttack>& t) {
    t.Base<MeleeAttack>().Field("_clubWeapon", &MeleeModifiedAttack::_clubWeapon);
}

engine::Routine MeleeModifiedAttack::CorAttackAnimation() {
    if (ClubWeapon* club = _clubWeapon.Get()) club->Attack();
    co_return;
}

}  // namespace game
