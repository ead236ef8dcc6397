#pragma once
// The stun: entered for every blow the enemy survives, unless its balance is lost. The stun effect
// shows and the animator's "IsStunned" holds for `_stanDuration`; then the graph's "IsStunned" clears.
// The first stun drops the enemy's weapons.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/Units/Behavior/EnemyBehaviour.h"

namespace engine {
class GameObject;
}

namespace game {

class StunController : public EnemyBehaviour {
public:
    /// Every weapon dropper listed drops once; the list then empties, so only the first stun drops.
    void DropWeapons();
    /// Adds what drops a weapon at the first stun (the weapons' own drop, set up by the unit's dressing).
    void AddWeaponDrop(std::function<void()> drop) { _staff.push_back(std::move(drop)); }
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
    std::vector<std::function<void()>> _staff;
    BehaviourControllerParameter* _isStunned = nullptr;
    engine::RoutineHandle _stunWait;
};

}  // namespace game
