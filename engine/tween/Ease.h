#pragma once
// Easing curves for tweens: each maps a progress in [0, 1] to an eased progress (back and elastic
// overshoot outside [0, 1] on purpose).
namespace engine {

enum class Ease {
    Unset,  // the library's default (Tweens::DefaultEase, OutQuad unless changed)
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Eased progress of `t` (clamped to [0, 1]); `Unset` reads as the default ease.
float EaseValue(Ease ease, float t);

}  // namespace engine
