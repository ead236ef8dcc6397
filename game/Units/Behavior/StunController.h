#pragma once
// The stun: entered for every blow the enemy survives, unless its balance is lost. The stun effect
// shows and the animator's "IsStunned" holds for `_stanDuration`; then the graph's "IsStunned" clears.
// The first stun drops the enemy's weapons.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/Units/Behavior/EnemyBehaviour.h"

namespace engine {
class GameObject;
}

namespace game {

class WeaponStaff;

class StunController : public EnemyBehaviour {
public:
    /// Every weapon listed drops; the list then empties, so only the first stun drops.
    void DropWeapons();
    /// The weapons that drop at the first stun (code-built enemies; content sets the field).
    void SetStaff(std::vector<WeaponStaff*> staff);
    bool Stunned() const { return _stunWait.IsRunning(); }

    static void Reflect(engine::TypeBuilder<StunController>& t);

protected:
    void Start() override;
    void OnEnter() override;
    void OnExit() override;

private:
    engine::Routine CorStun();
    void ShowEffect(bool show);

    float _stanDuration = 1;
    engine::Ref<engine::GameObject> _stunEffect;
    std::vector<engine::Ref<WeaponStaff>> _staff;
    BehaviourControllerParameter* _isStunned = nullptr;
    engine::RoutineHandle _stunWait;
};

}  // namespace game
