/*
 * Cycles a leg and a gun through a list of poses and fires a jet at each one. Start hands the
 * damage settings to the jet and launches a coroutine, which turns both parts frame by frame,
 * triggers the timed burn, selects the next pose and waits. Arrival is judged on Euler angles, so
 * validation turns each pose into a rotation and back to find those that would never count as
 * reached.
 */
#include "game/Traps/TrapFiregun.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/Traps/Fire.h"

namespace game {

namespace {
/// Angles read back differ from the pose by less than this when the part has arrived.
constexpr float kArrived = 0.1f;

bool TurnToward(engine::Transform* part, const engine::Vector3& euler, float maxDegrees) {
    // A missing part counts as arrived, so a trap with only a leg or only a gun can still finish
    // its turn.
    if (!part) return false;
    part->SetLocalRotation(
        engine::math::RotateTowards(part->LocalRotation(), engine::math::Euler(euler), maxDegrees));
    // Compares angles, not rotations: a part turned to a pose written as 370 degrees reads 10 and
    // would stay 360 away for ever.
    return glm::distance(part->LocalEulerAngles(), euler) > kArrived;
}
}  // namespace

bool TrapFiregun::PoseIsReachable(const engine::Vector3& euler, engine::Vector3* readBack) {
    // The part ends its turn exactly on the pose's rotation, so what it then reports is this.
    const engine::Vector3 back = engine::math::ToEuler(engine::math::Euler(euler));
    if (readBack) *readBack = back;
    return std::isfinite(euler.x) && std::isfinite(euler.y) && std::isfinite(euler.z) &&
           glm::distance(back, euler) <= kArrived;
}

void TrapFiregun::Start() {
    if (game::Fire* fire = _fire.Get()) fire->Init(_hitDelay, _damage);
    // With fewer than two poses no coroutine starts, so this trap neither turns its parts nor
    // fires the jet. CorRotate also relies on this check when it indexes the list.
    if (_rotateStates.size() > 1) {
        _currentPointNum = 0;
        StartCoroutine(CorRotate());
    }
}

void TrapFiregun::SetNextState() {
    if (_rotateStates.empty()) return;
    // The remainder wraps the index: with three poses it runs 0, 1, 2, 0.
    _currentPointNum = (_currentPointNum + 1) % static_cast<int>(_rotateStates.size());
    _currentState = _rotateStates[static_cast<size_t>(_currentPointNum)];
}

bool TrapFiregun::RotateTo(const RotateState& state) {
    // Speed is in degrees per second: 90 over a 0.02 s frame allows 1.8 degrees for each part.
    const float step = _speed * engine::Time::DeltaTime();
    // Both calls are made before the results are joined; placed directly in the "or", the gun
    // would stand still until the leg had arrived.
    const bool legTurning = TurnToward(_leg.Get(), state.Vector_1, step);
    const bool gunTurning = TurnToward(_gun.Get(), state.Vector_2, step);
    return legTurning || gunTurning;
}

engine::Routine TrapFiregun::CorRotate() {
    _currentState = _rotateStates[static_cast<size_t>(_currentPointNum)];
    while (true) {
        while (RotateTo(_currentState))
            co_await engine::WaitForEndOfFrame();
        // This returns at once, so the burn and the wait below run side by side. A fire delay of 2
        // and a rotate delay of 3 give 2 s of flame and 1 s of rest; with a longer fire delay the
        // jet still burns as the parts turn.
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
        .Field("_fireDelay", &TrapFiregun::_fireDelay)
        .Validate([](const TrapFiregun& f, std::vector<std::string>& faults) {
            // A pose that is never reached stops the flamethrower for good: it keeps turning toward
            // it and never fires again.
            for (size_t i = 0; i < f._rotateStates.size(); ++i) {
                const RotateState& s = f._rotateStates[i];
                for (const auto& [name, euler] :
                     {std::pair{"Vector_1", s.Vector_1}, std::pair{"Vector_2", s.Vector_2}}) {
                    engine::Vector3 back;
                    if (PoseIsReachable(euler, &back)) continue;
                    faults.push_back(
                        fmt::format("_rotateStates[{0}].{1} ({2}, {3}, {4}) can never be reached: a part "
                                    "turned there reads "
                                    "({5}, {6}, {7}); give the angles in [0, 360) as they read back",
                                    i, name, euler.x, euler.y, euler.z, back.x, back.y, back.z));
                }
            }
            // Speed matters only when there is a second pose, since otherwise the turning never
            // starts.
            if (f._rotateStates.size() > 1 && !(f._speed > 0))
                faults.push_back(
                    fmt::format("_speed must be greater than 0 (got {0}): with {1} poses the flamethrower "
                                "never turns to the "
                                "next",
                                f._speed, f._rotateStates.size()));
        });
}

}  // namespace game
