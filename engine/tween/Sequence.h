#pragma once
// Handle to a sequence: tweens and callbacks on one timeline. Build it in one go (steps added after
// it has started are refused), then treat it as any tween (ease, loops, playback, callbacks).
//
//   Sequence s = Tweens::Sequence();
//   s.Append(Tweens::Scale(t, 1.2f, 0.2f)).Append(Tweens::Scale(t, 1.0f, 0.1f)).AppendCallback(done);
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

    /// Adds `tween` after everything so far.
    Sequence& Append(const Tween& tween);
    /// Adds `tween` at the start time of the last added tween (runs alongside it).
    Sequence& Join(const Tween& tween);
    /// Adds `tween` at `atSeconds`.
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
};

}  // namespace engine
