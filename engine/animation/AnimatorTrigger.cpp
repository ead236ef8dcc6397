// Subscribes to its object's button on start (when asked) and counts game time toward the delay (negative
// for none), firing the trigger on the chosen animator either way; unsubscribes when destroyed.
#include "engine/animation/AnimatorTrigger.h"

#include "engine/animation/Animator.h"
#include "engine/content/Reflection.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"

namespace engine {

void AnimatorTrigger::Reflect(TypeBuilder<AnimatorTrigger>& t) {
    t.Field("_animator", &AnimatorTrigger::_animator)
        .Field("_trigger", &AnimatorTrigger::_trigger)
        .Field("_onClick", &AnimatorTrigger::_onClick)
        .Field("_delay", &AnimatorTrigger::_delay);
}

void AnimatorTrigger::Start() {
    if (_onClick)
        if (auto* b = GetComponent<Button>())
            _subscription = b->OnClick.Subscribe(static_cast<const Object*>(this), [this] { Fire(); });
}

void AnimatorTrigger::OnDestroy() {
    if (_subscription)
        if (auto* b = GetComponent<Button>()) b->OnClick.Unsubscribe(_subscription);
}

void AnimatorTrigger::Update() {
    if (_timerDone || _delay < 0) return;
    _elapsed += Time::DeltaTime();
    if (_elapsed >= _delay) {
        _timerDone = true;
        Fire();
    }
}

void AnimatorTrigger::Fire() {
    if (Animator* a = _animator.Get()) a->SetTrigger(_trigger);
}

}  // namespace engine
