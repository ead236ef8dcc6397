/*
 * Runs one web at a time as coroutines: the tip flies out, then either springs back or ties the
 * limb and pulls the anchor toward the target each physics step. IsShoots and IsConnected tell
 * Disconnect which stage it interrupts, and _shotNumber tells a running shot that it has been
 * replaced. The rope, tip and limb can vanish between steps, so they are looked up again after
 * waits.
 */
#include "game/Move/ConnectJoint.h"

#include <algorithm>

#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/Inputs/GameplayLinks.h"
#include "game/Move/LimbConnectionController.h"

namespace game {

using engine::Vector3;

void ConnectJoint::Reflect(engine::TypeBuilder<ConnectJoint>& t) {
    t.Field("_ropeEnd", &ConnectJoint::_ropeEnd)
        .Field("_jointSpeed", &ConnectJoint::_jointSpeed)
        .Field("_ropeSpeed", &ConnectJoint::_ropeSpeed)
        .Field("_bias", &ConnectJoint::_bias)
        .Validate([](const ConnectJoint& j, std::vector<std::string>& faults) {
            // Written as a negated comparison so that NaN, which fails every ordering test, is
            // reported too.
            if (!(j._jointSpeed >= 0)) faults.push_back("_jointSpeed must be 0 or more");
            if (!(j._ropeSpeed > 0)) faults.push_back("_ropeSpeed must be greater than 0");
        });
}

void ConnectJoint::Awake() {
    if (!GetComponent<LimbConnectionController>()) gameObject()->AddComponent<LimbConnectionController>();
    // The anchor stays where it is in the world whatever its template was placed under.
    transform()->SetParent(nullptr, true);
    _rope = gameObject()->AddComponent<SimpleRope>();
    _rope->Init(_ropeEnd.Get());
}

void ConnectJoint::OnDestroy() {
    // The rope was added to this same object, so destroying the component alone takes the whole
    // object with it.
    if (SimpleRope* rope = _rope.Get(); rope && !rope->IsDestroyed)
        engine::Object::Destroy(rope->gameObject());
}

void ConnectJoint::SetRopeEnd(RopeEnd* ropeEnd) {
    _ropeEnd = ropeEnd;
    if (_rope) _rope->Init(ropeEnd);
}

void ConnectJoint::Shoot(LimbConnection* limb, const Vector3& point, bool connect) {
    _currentPoint = point + _bias;
    IsConnected = false;
    _connectedLimb = limb;
    // Raised because Shoot may be called from a handler that the old shot is itself running; that
    // body carries on after the handler returns and must see a different number to quit.
    ++_shotNumber;
    StopAllCoroutines();
    _shoot = StartCoroutine(CorShoot(limb, connect));
}

void ConnectJoint::Disconnect() {
    if (IsConnected) {
        StartCoroutine(CorDisconnect());
    } else if (IsShoots) {
        // A web still in flight is called back too, so letting go (level end, death, a trap) never
        // leaves a web that sticks afterwards.
        ++_shotNumber;
        StopAllCoroutines();
        StartCoroutine(CorDisconnect());
    }
}

engine::Routine ConnectJoint::CorShoot(LimbConnection* /*limb*/, bool connect) {
    const uint64_t shot = _shotNumber;
    const float step = engine::Time::FixedDeltaTime();
    IsConnected = false;
    IsShoots = true;
    if (!_rope) {
        IsShoots = false;
        co_return;
    }
    co_await _rope->Shoot(_connectedLimb.Get(), _currentPoint, _ropeSpeed * step);
    if (!_rope) {
        IsShoots = false;
        co_return;
    }

    if (!connect) {
        GameplayLinks::Effect("Dettach", _rope->Position());
        if (shot != _shotNumber) co_return;
        IsConnected = false;
        IsShoots = false;
        co_await CorSpringBack(_ropeSpeed * step);
        co_return;
    }

    const Vector3 tip = _rope->Position();
    engine::EventLog::Record("Attached",
                             {{"shooter", gameObject()->Name()}, {"x", tip.x}, {"y", tip.y}, {"z", tip.z}});
    // IsShoots is still true here, so a handler that calls Disconnect takes the in-flight branch
    // and raises _shotNumber. With the flag already cleared, that call would do nothing and the
    // limb would be tied anyway.
    Attached.Invoke();
    GameplayLinks::Effect("Attach", tip);
    if (shot != _shotNumber) co_return;  // a handler fired another web or let go

    LimbConnection* limb = _connectedLimb.Get();
    IsShoots = false;
    if (!limb) {
        // The limb went while the web flew: nothing to tie, nothing to hold.
        _rope->Clear();
        if (RopeEnd* end = _rope->End()) end->SetActive(false);
        co_return;
    }
    limb->SetState(true);
    IsConnected = true;
    // The pull starts at the limb, not at the old anchor position. At speed 25 and a 0.02 s step
    // the anchor moves 0.5 units per step, so a target 5 units away takes ten steps; MoveTowards
    // then holds it there.
    transform()->SetPosition(limb->Position());

    while (true) {
        limb = _connectedLimb.Get();
        if (!limb || !_rope) {
            IsConnected = false;
            if (_rope) _rope->Clear();
            co_return;
        }
        const float jointStep = _jointSpeed * engine::Time::FixedDeltaTime();
        transform()->SetPosition(
            engine::math::MoveTowards(transform()->Position(), _currentPoint, jointStep));
        _rope->Connect(limb->Position(), _rope->Position());
        co_await engine::WaitForFixedUpdate();
    }
}

engine::Routine ConnectJoint::CorSpringBack(float ropeStep) {
    if (!_rope) co_return;
    co_await _rope->Disconnect(_connectedLimb.Get(), ropeStep);
    if (_rope) _rope->Clear();
}

engine::Routine ConnectJoint::CorDisconnect() {
    const float step = engine::Time::FixedDeltaTime();
    // Cleared before the first wait, so another Disconnect during the spring-back finds both flags
    // false and does nothing.
    IsConnected = false;
    IsShoots = false;
    co_await CorSpringBack(_ropeSpeed * step);
    // After a release from a held web the hold loop is still running, and it redraws the line
    // every step; it has to stop before the final Clear.
    if (_shoot) StopCoroutine(_shoot);
    _shoot = {};
    if (_rope) _rope->Clear();

    while (true) {
        // A fraction of the remaining gap, not a distance: 25 * 0.02 = 0.5 halves the gap to the
        // limb each step, and the clamp to 1 prevents overshoot. The loop has no exit of its own;
        // the next Shoot stops it.
        const float f = std::clamp(_jointSpeed * engine::Time::FixedDeltaTime(), 0.0f, 1.0f);
        if (LimbConnection* limb = _connectedLimb.Get()) {
            const Vector3 p = transform()->Position();
            transform()->SetPosition(p + (limb->Position() - p) * f);
        }
        co_await engine::WaitForFixedUpdate();
    }
}

}  // namespace game
