/*
 * Animates one value: it reads the start through a getter, fixes an end point, and writes a blend
 * of the two through a setter at each step. Startup has to run before ApplyAt, because it fills in
 * the start and end that ApplyAt blends. The TweenLerp and TweenAdd overloads supply the
 * arithmetic, so a new value type needs one of each.
 */
#pragma once
// One property tween: a getter and a setter over a value type (float, vectors, colour, rotation).
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

// p is not clamped, so an ease that leaves 0..1 overshoots: from 0 to 10, p = 1.1 gives 11.
inline float TweenLerp(float a, float b, float p) {
    return a + (b - a) * p;
}
inline Vector2 TweenLerp(const Vector2& a, const Vector2& b, float p) {
    return a + (b - a) * p;
}
inline Vector3 TweenLerp(const Vector3& a, const Vector3& b, float p) {
    return a + (b - a) * p;
}
inline Color TweenLerp(const Color& a, const Color& b, float p) {
    return {a.r + (b.r - a.r) * p, a.g + (b.g - a.g) * p, a.b + (b.b - a.b) * p, a.a + (b.a - a.a) * p};
}
Quaternion TweenLerp(const Quaternion& a, const Quaternion& b, float p);

inline float TweenAdd(float a, float b) {
    return a + b;
}
inline Vector2 TweenAdd(const Vector2& a, const Vector2& b) {
    return a + b;
}
inline Vector3 TweenAdd(const Vector3& a, const Vector3& b) {
    return a + b;
}
inline Color TweenAdd(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
// Order matters: a * by turns about the axes of a, not those of its parent.
inline Quaternion TweenAdd(const Quaternion& a, const Quaternion& by) {
    return a * by;
}

template <class V>
class ValueTweener final : public TweenCore {
public:
    ValueTweener(std::function<V()> getter, std::function<void(const V&)> setter, V endValue, float duration)
        : _getter(std::move(getter)), _setter(std::move(setter)), _endValue(endValue), _duration(duration) {}

    float Duration() const override { return _duration; }
    /// Replaces the start value (From tweens, ChangeStartValue).
    void SetStart(const V& v) {
        _start = v;
        _hasFixedStart = true;
    }

protected:
    void Startup() override {
        if (!_hasFixedStart) _start = _getter();
        // A relative end value is an offset: start 10 with end value 5 ends at 15.
        _end = relative ? TweenAdd(_start, _endValue) : _endValue;
    }
    void ApplyAt(float loopTime, float /*previous*/) override {
        if (TargetGone()) return;
        // A zero duration goes straight to the end value and avoids the division.
        const float p = _duration > 0 ? EaseValue(ease, loopTime / _duration) : 1.0f;
        _setter(TweenLerp(_start, _end, p));
    }

private:
    std::function<V()> _getter;
    std::function<void(const V&)> _setter;
    V _endValue;
    V _start{};
    V _end{};
    float _duration;
    bool _hasFixedStart = false;
};

}  // namespace engine::detail
