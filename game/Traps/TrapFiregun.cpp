#include "game/Traps/TrapFiregun.h"

#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/Traps/Fire.h"

namespace game {

namespace {
/// Angles read back differ from the pose by less than this when the part has arrived.
constexpr float kArrived = 0.1f;

bool TurnToward(engine::Transform* part, const engine::Vector3& euler, float maxDegrees) {
    if (!part) return false;
    part->SetLocalRotation(
        engine::math::RotateTowards(part->LocalRotation(), engine::math::Euler(euler), maxDegrees));
    return glm::distance(part->LocalEulerAngles(), euler) > kArrived;
}
}  // namespace

void TrapFiregun::Start() {
    if (game::Fire* fire = _fire.Get()) fire->Init(_hitDelay, _damage);
    if (_rotateStates.size() > 1) {
        _currentPointNum = 0;
        StartCoroutine(CorRotate());
    }
}

void TrapFiregun::SetNextState() {
    if (_rotateStates.empty()) return;
    _currentPointNum = (_currentPointNum + 1) % static_cast<int>(_rotateStates.size());
    _currentState = _rotateStates[static_cast<size_t>(_currentPointNum)];
}

bool TrapFiregun::RotateTo(const RotateState& state) {
    const float step = _speed * engine::Time::DeltaTime();
    const bool legTurning = TurnToward(_leg.Get(), state.Vector_1, step);
    const bool gunTurning = TurnToward(_gun.Get(), state.Vector_2, step);
    return legTurning || gunTurning;
}

engine::Routine TrapFiregun::CorRotate() {
    _currentState = _rotateStates[static_cast<size_t>(_currentPointNum)];
    while (true) {
        while (RotateTo(_currentState))
            co_await engine::WaitForEndOfFrame();
        if (game::Fire* fire = _fire.Get()) fire->SetActiveDelay(true, _fireDelay);
        SetNextState();
        co_await engine::WaitForSeconds(_rotateDelay);
    }
}

void TrapFiregun::Reflect(engine::TypeBuilder<TrapFiregun>& t) {
    t.Base<Trap>()
        .Field("_leg", &TrapFiregun::_leg)
        .Field("_gun", &TrapFiregun::_gun)
        .Field("_fire", &TrapFiregun::_fire)
        .Field("_rotateStates", &TrapFiregun::_rotateStates)
        .Field("_speed", &TrapFiregun::_speed)
        .Field("_rotateDelay", &TrapFiregun::_rotateDelay)
        .Field("_fireDelay", &TrapFiregun::_fireDelay);
}

}  // namespace game
