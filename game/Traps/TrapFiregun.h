#pragma once
// The turning flamethrower: leg and gun turn to each pose in turn; on arrival the jet burns for the
// fire delay, then the gun rests for the rotate delay and turns to the next pose.
#include <vector>

#include "engine/core/Ref.h"
#include "game/Traps/RotateState.h"
#include "game/Traps/Trap.h"

namespace engine {
class Transform;
}

namespace game {

class Fire;

class TrapFiregun : public Trap {
public:
    engine::Transform* Leg() const { return _leg.Get(); }
    engine::Transform* Gun() const { return _gun.Get(); }
    game::Fire* Fire() const { return _fire.Get(); }
    void AddState(const RotateState& state) { _rotateStates.push_back(state); }
    void ClearStates() { _rotateStates.clear(); }
    /// Moves to the next pose, wrapping from the last to the first.
    void SetNextState();
    /// Turns leg and gun toward `state` by one frame's worth; true while either has not arrived.
    bool RotateTo(const RotateState& state);
    int CurrentPointNum() const { return _currentPointNum; }
    /// Whether a turned part can ever arrive at local Euler angles `euler`: arrival is judged on the
    /// angles read back, which lie in [0, 360) and take one form of each rotation. `readBack` gets
    /// the angles a part turned there would report.
    static bool PoseIsReachable(const engine::Vector3& euler, engine::Vector3* readBack = nullptr);

    static void Reflect(engine::TypeBuilder<TrapFiregun>& t);

protected:
    void Start() override;

private:
    engine::Routine CorRotate();

    engine::Ref<engine::Transform> _leg;
    engine::Ref<engine::Transform> _gun;
    engine::Ref<game::Fire> _fire;
    std::vector<RotateState> _rotateStates;
    float _speed = 0;
    float _rotateDelay = 0;
    float _fireDelay = 0;
    int _currentPointNum = 0;
    RotateState _currentState;
};

}  // namespace game
