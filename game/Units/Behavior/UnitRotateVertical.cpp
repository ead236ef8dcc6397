/*
 * Blends the aim constraints in and out and moves their shared target after the hero. OnEnter
 * takes the target hero's hips once and starts two coroutines: CorBlend steps the weight on fixed
 * updates, and CorFollow moves the target at the end of each frame. The weight ties them together,
 * because CorFollow quits when it finds it at zero. Both handles are kept so that StopWork can end
 * exactly these two.
 */
#include "game/Units/Behavior/UnitRotateVertical.h"

#include <algorithm>

#include "engine/animation/AimConstraint.h"
#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/BController/BehaviourControllerParameter.h"
#include "game/Units/PlayerController.h"

namespace game {

void UnitRotateVertical::Reflect(engine::TypeBuilder<UnitRotateVertical>& t) {
    t.Base<EnemyBehaviour>()
        .Field("_aimConstraints", &UnitRotateVertical::_aimConstraints)
        .Field("_target", &UnitRotateVertical::_target)
        .Field("_delta", &UnitRotateVertical::_delta)
        .Field("_aimSpeed", &UnitRotateVertical::_aimSpeed);
}

void UnitRotateVertical::Start() {
    EnemyBehaviour::Start();
    _isStanned = LookUpBool("IsStunned");
    // The depth is remembered once, and CorFollow writes this value back with each move.
    if (engine::Transform* target = _target.Get()) _startZ = target->Position().z;
}

float UnitRotateVertical::Weight() const {
    for (const auto& c : _aimConstraints)
        if (engine::AimConstraint* constraint = c.Get()) return constraint->Weight();
    return 0;
}

void UnitRotateVertical::StopWork() {
    // Only this node's own work: the graph's pending evaluation of the node must survive a re-entry.
    if (_blend.IsRunning()) StopCoroutine(_blend);
    if (_follow.IsRunning()) StopCoroutine(_follow);
    _blend = {};
    _follow = {};
}

void UnitRotateVertical::OnEnter() {
    PlayerController* target = TargetPlayer();
    _hips.Reset(target ? target->Hips() : nullptr);
    StopWork();
    // CorFollow depends on this blend: it ends for good if the weight is still zero at its first
    // check.
    _blend = StartCoroutine(CorBlend(1, _delta));
    _follow = StartCoroutine(CorFollow());
}

void UnitRotateVertical::OnExit() {
    // The follow stops here too, so the target stays put while the rig blends out.
    StopWork();
    _blend = StartCoroutine(CorBlend(0, _delta));
}

engine::Routine UnitRotateVertical::CorBlend(float target, float speed) {
    while (true) {
        const float weight = Weight();
        // The exact comparison works because MoveTowards ends on the target value itself instead
        // of stepping over it.
        if (weight == target || _aimConstraints.empty()) co_return;
        // With a speed of 1 and a fixed step of 0.02 s the weight changes by 0.02 a step, so a
        // full blend takes about 50 steps, or one second.
        const float next = engine::math::MoveTowards(weight, target, speed * engine::Time::FixedDeltaTime());
        for (const auto& c : _aimConstraints)
            if (engine::AimConstraint* constraint = c.Get()) constraint->SetWeight(next);
        co_await engine::WaitForFixedUpdate();
    }
}

engine::Routine UnitRotateVertical::CorFollow() {
    while (true) {
        co_await engine::WaitForEndOfFrame();
        if (Weight() <= 0) co_return;
        // A stun only pauses the aim; the routine lives on and follows again afterwards.
        if (_isStanned && _isStanned->BoolValue) continue;
        engine::Transform* target = _target.Get();
        engine::Transform* hips = _hips.Get();
        if (!target || !hips) continue;
        // A share of the remaining gap: at speed 1 and a 0.1 s frame, a target at 0 with hips at
        // 10 moves to 1, then to 1.9. The upper clamp keeps a long frame from overshooting the
        // hips.
        const float t = std::clamp(_aimSpeed * engine::Time::DeltaTime(), 0.0f, 1.0f);
        const engine::Vector3 from = target->Position();
        const engine::Vector3 to = hips->Position();
        target->SetPosition({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, _startZ});
    }
}

}  // namespace game
