#pragma once
// The internals shared by tweens and sequences: timing, loops, playback and callbacks. Game code
// holds `Tween` / `Sequence` handles; only the tween library includes this header.
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

namespace detail {

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // ---- settings ----
    float delay = 0;
    Ease ease = Ease::Unset;
    int loops = 1;  // -1: infinite
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool ignoreTimeScale = false;
    bool autoKill = true;
    bool sequenced = false;                  // owned by a sequence, not updated by the manager
    const Object* target = nullptr;          // identity for Tweens::Kill(target)
    std::shared_ptr<ObjectSlot> targetSlot;  // set: the tween dies with its target
    std::function<void()> onComplete, onUpdate, onKill, onRewind, onStepComplete;

    // ---- state ----
    bool active = true;  // false once killed
    bool playing = true;
    bool backwards = false;
    bool started = false;  // start values captured
    bool complete = false;
    bool silent = false;  // a jump (restart, rewind): sequence callbacks don't fire
    float delayElapsed = 0;
    float elapsed = 0;  // position on the whole timeline, loops included, delay excluded

    /// Length of one loop.
    virtual float Duration() const = 0;
    /// Whole timeline without the delay (infinite for infinite loops).
    float FullDuration() const {
        if (loops < 0) return std::numeric_limits<float>::infinity();
        return Duration() * static_cast<float>(loops < 1 ? 1 : loops);
    }
    /// Delay plus the timeline, as a sequence places it (infinite loops count once there).
    float SpanInSequence() const { return delay + Duration() * static_cast<float>(loops < 1 ? 1 : loops); }

    bool TargetGone() const { return targetSlot && !targetSlot->object; }

    /// Advances by `dt` seconds in the play direction, applying values and raising callbacks.
    void Advance(float dt);
    /// Jumps to a timeline position and applies it (a sequence moving its children).
    void GotoElapsed(float position);
    void Kill(bool completeFirst);
    void Complete();
    void Restart(bool includeDelay);
    void Rewind();

protected:
    /// Captures start values (first time the tween is reached).
    virtual void Startup() {}
    /// Applies the tween at `loopTime` in [0, Duration()], `previous` being the last applied one.
    virtual void ApplyAt(float loopTime, float previousLoopTime) = 0;
    /// Fires callbacks placed between two times of one loop (sequences).
    virtual void OnSkipTo(float /*loopTime*/) {}

    float _lastLoopTime = 0;
    int _lastLoop = 0;
};

}  // namespace detail
}  // namespace engine
