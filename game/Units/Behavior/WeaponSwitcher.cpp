/*
 * Settles once whether an enemy fights at range or hand to hand, and equips it to match. Awake
 * takes the choice from the PlayerDistanceChecker, and Start relies on it to pick an animation
 * set, arm one staff controller, remove the other and hide objects. After that, OnEnter and OnExit
 * only switch the attack flags that Start looked up.
 */
#include "game/Units/Behavior/WeaponSwitcher.h"

#include "engine/animation/Animator.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/BController/BehaviourControllerParameter.h"
#include "game/Units/Behavior/EnemyVariables.h"
#include "game/Units/Behavior/PlayerDistanceChecker.h"
#include "game/Units/Unit.h"
#include "game/Weapons/StaffController.h"
#include "game/Weapons/WeaponStaff.h"

namespace game {

void WeaponSwitcher::Reflect(engine::TypeBuilder<WeaponSwitcher>& t) {
    t.Base<EnemyBehaviour>()
        .Field("_rangeAnimators", &WeaponSwitcher::_rangeAnimators)
        .Field("_meleeAnimators", &WeaponSwitcher::_meleeAnimators)
        .Field("_staffControllerRange", &WeaponSwitcher::_staffControllerRange)
        .Field("_staffControllerMelee", &WeaponSwitcher::_staffControllerMelee)
        .Field("_deactivateRange", &WeaponSwitcher::_deactivateRange)
        .Field("_deactivateMelee", &WeaponSwitcher::_deactivateMelee);
}

void WeaponSwitcher::Awake() {
    // Without a checker _isRange stays false, so the enemy gets the melee loadout.
    if (PlayerDistanceChecker* checker = GetComponent<PlayerDistanceChecker>()) _isRange = checker->IsRange();
}

void WeaponSwitcher::Start() {
    EnemyBehaviour::Start();
    _meleeAttack = LookUpBool("AttackMelee");
    _rangeAttack = LookUpBool("AttackRange");
    // Both bounds of Range are included, so a list of three sets gives Range(0, 2) and an index of
    // 0, 1 or 2.
    const auto& sets = _isRange ? _rangeAnimators : _meleeAnimators;
    // An empty list keeps the animation set the enemy was made with.
    _selected = sets.empty() ? -1 : engine::Random::Range(0, static_cast<int>(sets.size()) - 1);
    Unit* unit = GetComponent<Unit>();
    StaffController* range = _staffControllerRange.Get();
    StaffController* melee = _staffControllerMelee.Get();
    if (_isRange) {
        if (range) {
            // The n-th ranged weapon goes with the n-th ranged animation set.
            if (_selected >= 0)
                range->InitSelect(unit, _selected);
            else
                range->Init(unit);
            // A selected staff that is not a WeaponStaff makes the cast null, and ShootTransform
            // then keeps the value it had.
            auto* weapon = dynamic_cast<WeaponStaff*>(range->SelectedStaff());
            if (EnemyVariables* variables = _enemyVariables.Get(); variables && weapon)
                variables->ShootTransform.Reset(weapon->ShootStansform());
        }
        if (melee) melee->Remove();
    } else {
        if (melee) melee->Init(unit);
        if (range) range->Remove();
    }
    for (const auto& o : _isRange ? _deactivateRange : _deactivateMelee)
        if (engine::GameObject* go = o.Get()) go->SetActive(false);
    // The test on _selected has to come first, because -1 must not be used to index the list.
    if (_selected >= 0 && sets[_selected])
        if (engine::Animator* animator = _animator.Get()) animator->SetController(sets[_selected]);
}

void WeaponSwitcher::OnEnter() {
    if (BehaviourControllerParameter* p = _isRange ? _rangeAttack : _meleeAttack) p->BoolValue = true;
    UpdateState();
}

void WeaponSwitcher::OnExit() {
    // Both flags are cleared, whichever one OnEnter set, and before UpdateState is called.
    if (_meleeAttack) _meleeAttack->BoolValue = false;
    if (_rangeAttack) _rangeAttack->BoolValue = false;
    UpdateState();
}

}  // namespace game
