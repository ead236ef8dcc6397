/*
 * Slides a saw between two points in a coroutine that lasts as long as the saw and both points
 * exist. One flag holds the end the saw last reached or started from, and it decides the next
 * target, the first position and the way the sparks face. Each trip advances by frame time, flips
 * the flag on arrival and then rests.
 */
#include "game/Traps/PingPongTrap.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/Traps/TrapDamager.h"

namespace game {

namespace {
constexpr float kArrived = 0.00001f;
}

void PingPongTrap::Start() {
    if (!_saw.Get() || !_point1.Get() || !_point2.Get()) {
        engine::Log::Error("PingPongTrap '{0}' needs its saw and both points", gameObject()->Name());
        return;
    }
    // Started only after the check above, because CorStart uses the saw and a point without
    // testing them when it places the saw.
    StartCoroutine(CorStart());
}

engine::Routine PingPongTrap::CorStart() {
    // The damager is optional: without one the saw still moves, and this trap's damage and hit
    // delay go unused.
    if (TrapDamager* damager = _trapDamager.Get()) damager->Init(_hitDelay, _damage);
    // Puts the saw at the end it is to leave, so a true flag starts it at point 1 and sends it to
    // point 2 first.
    _saw->SetPosition((_side ? _point1 : _point2)->Position());
    while (_saw.Get() && _point1.Get() && _point2.Get()) {
        if (engine::Transform* sparks = _sparks.Get())
            sparks->SetLocalEulerAngles(_side ? engine::Vector3(0, -90, 90) : engine::Vector3(0, 90, -90));
        const bool toPoint2 = _side;
        while (true) {
            engine::Transform* saw = _saw.Get();
            engine::Transform* target = toPoint2 ? _point2.Get() : _point1.Get();
            // The references are read again each frame, since any of them may be lost while the
            // coroutine waits.
            if (!saw || !target) co_return;
            saw->SetPosition(engine::math::MoveTowards(saw->Position(), target->Position(),
                                                       _speed * engine::Time::DeltaTime()));
            if (glm::distance(saw->Position(), target->Position()) < kArrived) {
                // Flipped before the rest, so during the pause Side already describes the coming
                // trip: after reaching point 2 it is false and the saw will head for point 1.
                _side = !_side;
                break;
            }
            co_await engine::WaitForEndOfFrame();
        }
        co_await engine::WaitForSeconds(_delay);
    }
}

void PingPongTrap::Reflect(engine::TypeBuilder<PingPongTrap>& t) {
    t.Base<Trap>()
        .Field("_speed", &PingPongTrap::_speed)
        .Field("_delay", &PingPongTrap::_delay)
        .Field("_side", &PingPongTrap::_side)
        .Field("_trapDamager", &PingPongTrap::_trapDamager)
        .Field("_saw", &PingPongTrap::_saw)
        .Field("_point1", &PingPongTrap::_point1)
        .Field("_point2", &PingPongTrap::_point2)
        .Field("_sparks", &PingPongTrap::_sparks)
        .Validate([](const PingPongTrap& p, std::vector<std::string>& faults) {
            // The negated form catches NaN too, which a plain "less than or equal to 0" test would
            // let through.
            if (!(p._speed > 0))
                faults.push_back(fmt::format(
                    "_speed must be greater than 0 (got {0}): the saw would never reach its other end",
                    p._speed));
        });
}

}  // namespace game
