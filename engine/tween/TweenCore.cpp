// The timing a tween and a sequence share: delay, then elapsed time split into loops (restart or yoyo)
// and eased, with completion, step, rewind and kill callbacks; a loop boundary crossed restarts the
// callbacks from there, and completing an endless tween settles it at the end of its current loop.
#include "engine/tween/TweenCore.h"

#include <cmath>

namespace engine::detail {

void TweenCore::GotoElapsed(float position) {
    if (!started) {
        started = true;
        Startup();
        _lastLoopTime = 0;
        _lastLoop = 0;
    }
    const float d = Duration();
    const float full = FullDuration();
    if (position > full) position = full;
    if (position < 0) position = 0;
    int loop = 0;
    float t = 0;
    if (d <= 0) {
        loop = 0;
        t = 0;
    } else if (position >= full) {
        // Dividing at the very end would give a loop too many at time 0, so the last loop is held
        // at its full length.
        loop = std::max(0, loops - 1);
        t = d;
    } else {
        loop = static_cast<int>(std::floor(position / d));
        t = position - static_cast<float>(loop) * d;
    }
    // Odd loops are mirrored: with 2-second loops, position 2.5 is loop 1 at 0.5, applied as 1.5.
    if (loopType == LoopType::Yoyo && (loop % 2) == 1) t = d - t;
    if (loop != _lastLoop) {
        // A loop boundary was crossed: restarting loops jump back, so callbacks restart from there.
        if (onStepComplete) onStepComplete();
        OnSkipTo(loopType == LoopType::Yoyo && (loop % 2) == 1 ? d : 0);
        _lastLoopTime = loopType == LoopType::Yoyo && (loop % 2) == 1 ? d : 0;
        _lastLoop = loop;
    }
    ApplyAt(t, _lastLoopTime);
    _lastLoopTime = t;
}

void TweenCore::Advance(float dt) {
    if (!active || !playing || dt < 0) return;
    if (!backwards && delayElapsed < delay) {
        delayElapsed += dt;
        if (delayElapsed < delay) return;
        // Time left over from the delay still counts: delay 0.5, 0.4 served and a step of 0.3 move
        // the tween by 0.2.
        dt = delayElapsed - delay;
        delayElapsed = delay;
    }
    const float full = FullDuration();
    elapsed += backwards ? -dt : dt;
    if (elapsed > full) elapsed = full;
    if (elapsed < 0) elapsed = 0;
    GotoElapsed(elapsed);
    if (!active) return;  // killed by one of its own callbacks
    if (onUpdate) onUpdate();
    if (!active) return;
    if (!backwards && elapsed >= full) {
        complete = true;
        // Cleared before OnComplete, so a Restart made there on a kept tween isn't undone.
        playing = false;
        if (onComplete) onComplete();
        if (autoKill && active) Kill(false);
    } else if (backwards && elapsed <= 0) {
        playing = false;
        if (onRewind) onRewind();
        if (autoKill && active) Kill(false);
    }
}

void TweenCore::Kill(bool completeFirst) {
    if (!active) return;
    if (completeFirst) Complete();
    // Complete may already have killed an auto-kill tween; without this check OnKill would run
    // twice.
    if (!active) return;
    active = false;
    playing = false;
    if (onKill) onKill();
}

void TweenCore::Complete() {
    if (!active || complete) return;
    if (loops < 0) {
        // An endless tween has no end; completing it settles it at the end of its current loop.
        const float d = Duration();
        elapsed = d > 0 ? (std::floor(elapsed / d) + 1) * d : 0;
        // An even Yoyo loop begins at the start value, so step back one: from 3 with 2-second
        // loops, 4 becomes 2, which mirrors to the far end.
        if (loopType == LoopType::Yoyo && d > 0 && static_cast<int>(elapsed / d) % 2 == 0) elapsed -= d;
        GotoElapsed(elapsed);
    } else {
        delayElapsed = delay;
        elapsed = FullDuration();
        GotoElapsed(elapsed);
    }
    complete = true;
    playing = false;
    if (onComplete) onComplete();
    if (autoKill && active) Kill(false);
}

void TweenCore::Restart(bool includeDelay) {
    if (!active) return;
    backwards = false;
    complete = false;
    delayElapsed = includeDelay ? 0 : delay;
    elapsed = 0;
    silent = true;
    // A tween that hasn't started is left alone, or its start values would be captured before the
    // delay has passed.
    if (started) GotoElapsed(0);
    silent = false;
    playing = true;
}

void TweenCore::Rewind() {
    if (!active) return;
    complete = false;
    playing = false;
    delayElapsed = 0;
    elapsed = 0;
    silent = true;
    if (started) GotoElapsed(0);
    silent = false;
}

}  // namespace engine::detail
