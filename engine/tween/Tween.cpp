// The tween handle's setters, callbacks and playback controls, each a no-op on a killed tween; a tween
// nested in a sequence is driven by it, so Goto, Complete and Kill on its own handle do nothing.
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {

// Setters and playback controls write straight into the tween's core through this macro, which
// skips an empty or killed one and returns the handle for chaining. Settings still reach a tween
// nested in a sequence, while the playback controls test `sequenced` and leave it alone. A
// statement that returns early must return *this itself.
#define RAGLINE_TWEEN_SET(stmt)   \
    if (_core && _core->active) { \
        stmt;                     \
    }                             \
    return *this

Tween& Tween::SetEase(Ease ease) {
    RAGLINE_TWEEN_SET(_core->ease = ease);
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    // 0 loops becomes 1 and -5 becomes -1, the endless value; a nested tween gets 1 instead, the
    // same limit SequenceCore::Insert sets.
    RAGLINE_TWEEN_SET(_core->loops = loops < 0 ? -1 : std::max(1, loops); _core->loopType = type;
                      if (_core->sequenced && _core->loops < 0) _core->loops = 1);
}
Tween& Tween::SetDelay(float seconds) {
    RAGLINE_TWEEN_SET(_core->delay = std::max(0.0f, seconds));
}
Tween& Tween::SetRelative(bool relative) {
    // Fixed once started: a sequence, for one, hands this flag to its children in Startup.
    RAGLINE_TWEEN_SET(if (!_core->started) _core->relative = relative);
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    RAGLINE_TWEEN_SET(_core->ignoreTimeScale = ignoreTimeScale);
}
Tween& Tween::SetAutoKill(bool autoKill) {
    RAGLINE_TWEEN_SET(_core->autoKill = autoKill);
}
Tween& Tween::SetTarget(const Object* target) {
    // Pointer and slot change together, so a null target clears both.
    RAGLINE_TWEEN_SET(_core->target = target; _core->targetSlot = target ? target->Slot() : nullptr);
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    // Holds one function, so a second call replaces the first.
    RAGLINE_TWEEN_SET(_core->onComplete = std::move(fn));
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    RAGLINE_TWEEN_SET(_core->onUpdate = std::move(fn));
}
Tween& Tween::OnKill(std::function<void()> fn) {
    RAGLINE_TWEEN_SET(_core->onKill = std::move(fn));
}
Tween& Tween::OnRewind(std::function<void()> fn) {
    RAGLINE_TWEEN_SET(_core->onRewind = std::move(fn));
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    RAGLINE_TWEEN_SET(_core->onStepComplete = std::move(fn));
}

Tween& Tween::Play() {
    // A completed tween stays stopped unless it is set to run backwards.
    RAGLINE_TWEEN_SET(if (!_core->sequenced) _core->playing = !_core->complete || _core->backwards);
}
Tween& Tween::Pause() {
    RAGLINE_TWEEN_SET(if (!_core->sequenced) _core->playing = false);
}
Tween& Tween::PlayForward() {
    RAGLINE_TWEEN_SET(if (_core->sequenced) return *this; _core->backwards = false;
                      _core->playing = _core->elapsed < _core->FullDuration());
}
Tween& Tween::PlayBackwards() {
    // Needs some elapsed time to undo: at 0.5 s it plays back, at 0 it stays still.
    RAGLINE_TWEEN_SET(if (_core->sequenced) return *this; _core->backwards = true; _core->complete = false;
                      _core->playing = _core->elapsed > 0);
}
Tween& Tween::Restart(bool includeDelay) {
    RAGLINE_TWEEN_SET(if (!_core->sequenced) _core->Restart(includeDelay));
}
Tween& Tween::Rewind() {
    RAGLINE_TWEEN_SET(if (!_core->sequenced) _core->Rewind());
}
Tween& Tween::Goto(float seconds, bool andPlay) {
    // Counts the delay as already served, so `seconds` is measured from the end of the delay and
    // clamped to the full duration: 5 on a 2 s tween lands at 2. `silent` is up only during the
    // jump, which keeps a sequence from firing the callbacks it crosses.
    RAGLINE_TWEEN_SET(if (_core->sequenced) return *this; _core->delayElapsed = _core->delay;
                      _core->elapsed = std::clamp(seconds, 0.0f, _core->FullDuration());
                      _core->complete = false; _core->silent = true; _core->GotoElapsed(_core->elapsed);
                      _core->silent = false; _core->playing = andPlay);
}

#undef RAGLINE_TWEEN_SET

void Tween::Complete() {
    if (_core && _core->active && !_core->sequenced) _core->Complete();
}
void Tween::Kill(bool complete) {
    if (_core && !_core->sequenced) _core->Kill(complete);
}

// Checks only for an empty handle, so a killed tween still reports its length.
float Tween::Duration(bool includeLoops) const {
    if (!_core) return 0;
    return includeLoops ? _core->FullDuration() : _core->Duration();
}

}  // namespace engine
