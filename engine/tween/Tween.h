#pragma once
// Handle to a running tween or sequence. Setters chain; every call on a killed tween does nothing,
// so a handle can be kept after its tween has ended.
//
//   Tweens::Scale(transform, 1.2f, 0.25f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Object;

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

    // ---- settings (before it starts) ----
    Tween& SetEase(Ease ease);
    /// `loops` -1 repeats forever; Yoyo plays every second loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    /// End values are read as offsets from the start value (a sequence passes it to its steps).
    Tween& SetRelative(bool relative = true);
    /// true: runs on real time, ignoring the time scale (keeps moving while the game is paused).
    Tween& SetUpdate(bool ignoreTimeScale);
    /// false: kept (paused) at its end so it can be replayed; kill it yourself.
    Tween& SetAutoKill(bool autoKill);
    /// The object Tweens::Kill(target) finds it by; the tween also ends when it is destroyed.
    Tween& SetTarget(const Object* target);

    // ---- callbacks ----
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);
    /// Played backwards back to its start.
    Tween& OnRewind(std::function<void()> fn);
    /// Each loop ends.
    Tween& OnStepComplete(std::function<void()> fn);

    // ---- playback ----
    Tween& Play();
    Tween& Pause();
    Tween& PlayForward();
    Tween& PlayBackwards();
    /// Back to the start (start values kept from the first run) and plays.
    Tween& Restart(bool includeDelay = true);
    /// Back to the start, paused.
    Tween& Rewind();
    /// Jumps to `seconds` on the timeline (loops included).
    Tween& Goto(float seconds, bool andPlay = false);
    /// Jumps to the end and raises OnComplete (killed afterwards when auto-kill is on).
    void Complete();
    void Kill(bool complete = false);

    // ---- state ----
    bool IsActive() const { return _core && _core->active; }
    bool IsPlaying() const { return IsActive() && _core->playing; }
    bool IsComplete() const { return _core && _core->complete; }
    bool IsBackwards() const { return _core && _core->backwards; }
    /// One loop, or the whole timeline with `includeLoops` (infinite for endless loops).
    float Duration(bool includeLoops = true) const;
    float Elapsed() const { return _core ? _core->elapsed : 0.0f; }
    explicit operator bool() const { return IsActive(); }

    const std::shared_ptr<detail::TweenCore>& Core() const { return _core; }

protected:
    std::shared_ptr<detail::TweenCore> _core;
};

}  // namespace engine
