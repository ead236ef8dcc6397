// The easing functions: sine, powers two to five, exponential, circular, back, elastic and bounce, each
// "in" curve mirrored for "out" and joined at the half for "in-out"; Unset follows the default ease.
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/tween/Tweens.h"

namespace engine {
namespace {
// Maps a clamped progress to an eased one through EaseValue, the entry point for the private curve
// helpers above it. A family needs just one base curve: Out flips it around the middle, and InOut
// scales it into both halves. For that to join without a jump, a base curve has to give 0 at 0 and
// 1 at 1. Bounce is built the other way round, with OutBounce as the base and InBounce as its
// mirror.
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

// Four parabolas of equal steepness whose edges meet at 1, because n equals d * d. Each later arc
// is moved to its own centre and raised, so the dips get shallower: 0.75, 0.9375, 0.984375. At t =
// 0.5 the second arc applies: the offset is about -0.045, giving 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In-out from an "in" curve: the first half runs it, the second half mirrors it.
template <class F>
float InOut(F in, float t) {
    // With InPow2, t = 0.75 takes the second half: 1 - 0.5 * 0.5 * 0.5 = 0.875.
    return t < 0.5f ? in(t * 2) * 0.5f : 1 - in((1 - t) * 2) * 0.5f;
}
template <class F>
float Out(F in, float t) {
    return 1 - in(1 - t);
}

float InSine(float t) {
    return 1 - std::cos(t * kPi / 2);
}
float InPow2(float t) {
    return t * t;
}
float InPow3(float t) {
    return t * t * t;
}
float InPow4(float t) {
    return t * t * t * t;
}
float InPow5(float t) {
    return t * t * t * t * t;
}
float InExpo(float t) {
    // The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to 0.
    return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
}
float InCirc(float t) {
    return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
}
float InBack(float t) {
    // Negative while t is below kBack / (kBack + 1), about 0.63, which is the pull back before the
    // move: t = 0.5 gives about -0.088. The terms cancel to exactly 1 at t = 1.
    return t * t * ((kBack + 1) * t - kBack);
}
float InElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    constexpr float period = 0.3f;
    // A quarter period of phase shift puts the sine at its peak when u = 0, so the growing swing
    // arrives at 1.
    constexpr float s = period / 4;
    const float u = t - 1;
    return -std::pow(2.0f, 10 * u) * std::sin((u - s) * (2 * kPi) / period);
}
float InBounce(float t) {
    return 1 - OutBounce(1 - t);
}
}  // namespace

float EaseValue(Ease ease, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    switch (ease) {
        case Ease::Unset:
            // A default that is itself Unset has to stop here, since passing it on would recurse
            // without end.
            return Tweens::DefaultEase() == Ease::Unset ? Out(InPow2, t)
                                                        : EaseValue(Tweens::DefaultEase(), t);
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return InSine(t);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return InPow2(t);
        case Ease::OutQuad:
            return Out(InPow2, t);
        case Ease::InOutQuad:
            return InOut(InPow2, t);
        case Ease::InCubic:
            return InPow3(t);
        case Ease::OutCubic:
            return Out(InPow3, t);
        case Ease::InOutCubic:
            return InOut(InPow3, t);
        case Ease::InQuart:
            return InPow4(t);
        case Ease::OutQuart:
            return Out(InPow4, t);
        case Ease::InOutQuart:
            return InOut(InPow4, t);
        case Ease::InQuint:
            return InPow5(t);
        case Ease::OutQuint:
            return Out(InPow5, t);
        case Ease::InOutQuint:
            return InOut(InPow5, t);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return t >= 1 ? 1 : Out(InExpo, t);
        case Ease::InOutExpo:
            return t <= 0 || t >= 1 ? t : InOut(InExpo, t);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return Out(InCirc, t);
        case Ease::InOutCirc:
            return InOut(InCirc, t);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return Out(InBack, t);
        case Ease::InOutBack:
            return InOut(InBack, t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return Out(InElastic, t);
        case Ease::InOutElastic:
            return InOut(InElastic, t);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(InBounce, t);
    }
    return t;
}

}  // namespace engine
