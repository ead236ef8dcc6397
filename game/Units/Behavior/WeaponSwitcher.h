#pragma once
// Gives the enemy a melee or a ranged loadout when it starts (an animation set and the objects each
// loadout hides, and the weapon that goes with it) and, while active, tells the graph which attack it
// uses ("AttackMelee" or "AttackRange"). The ranged weapon's muzzle becomes the variables'
// ShootTransform.
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/content/Asset.h"
#include "engine/core/Ref.h"
#include "game/Units/Behavior/EnemyBehaviour.h"

namespace engine {
class GameObject;
}

namespace game {

class StaffController;

class WeaponSwitcher : public EnemyBehaviour {
public:
    bool IsRange() const { return _isRange; }
    /// Index of the chosen animation set within its list (-1 when the list is empty).
    int Selected() const { return _selected; }

    static void Reflect(engine::TypeBuilder<WeaponSwitcher>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnEnter() override;
    void OnExit() override;

private:
    std::vector<engine::Asset<engine::AnimatorController>> _rangeAnimators;
    std::vector<engine::Asset<engine::AnimatorController>> _meleeAnimators;
    engine::Ref<StaffController> _staffControllerRange;
    engine::Ref<StaffController> _staffControllerMelee;
    std::vector<engine::Ref<engine::GameObject>> _deactivateRange;
    std::vector<engine::Ref<engine::GameObject>> _deactivateMelee;

    bool _isRange = false;
    int _selected = -1;
    BehaviourControllerParameter* _meleeAttack = nullptr;
    BehaviourControllerParameter* _rangeAttack = nullptr;
};

}  // namespace game
