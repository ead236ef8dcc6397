// The clip's content fields and checks (a length of 0 or more, every curve keyed and in time order), curve
// sampling (held before the first and after the last key; linear, constant or smoothstep between) and the
// clip length: the given one, else the last key of any curve.
#include "engine/animation/AnimationClip.h"

#include <algorithm>

#include "engine/content/Reflection.h"

namespace engine {

// The names given to Field are the content names, and each is bound to a member pointer. Renaming
// a member therefore leaves the content name unchanged unless its string is edited too.
void Keyframe::Reflect(TypeBuilder<Keyframe>& t) {
    t.Field("time", &Keyframe::time).Field("value", &Keyframe::value);
}
void ClipCurve::Reflect(TypeBuilder<ClipCurve>& t) {
    t.Field("path", &ClipCurve::path)
        .Field("property", &ClipCurve::property)
        .Field("keys", &ClipCurve::keys)
        .Field("interpolation", &ClipCurve::interpolation);
}
void AnimationClip::Reflect(TypeBuilder<AnimationClip>& t) {
    t.Field("name", &AnimationClip::name)
        .Field("length", &AnimationClip::length)
        .Field("curves", &AnimationClip::curves);
    // Faults are gathered rather than stopping at the first, so one pass over a clip can report a
    // negative length together with faults in several curves.
    t.Validate([](const AnimationClip& c, std::vector<std::string>& faults) {
        if (c.length < 0) faults.push_back("length must be 0 or more");
        for (const ClipCurve& curve : c.curves) {
            if (curve.keys.empty())
                faults.push_back("curve " + curve.path + ":" + curve.property + " has no keys");
            // Starting at 1 compares each key with the one before it, so a single key passes.
            // Equal times also pass, and each pair out of order adds its own message.
            for (size_t i = 1; i < curve.keys.size(); ++i)
                if (curve.keys[i].time < curve.keys[i - 1].time)
                    faults.push_back("curve " + curve.path + ":" + curve.property +
                                     " keys must be in time order");
        }
    });
}

float ClipCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // These two early returns also guard the search below: past them, time lies strictly between
    // the first and last key, so with sorted keys the iterator found is neither begin nor end and
    // it - 1 is valid.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than time. With keys at 0, 1 and 2, time 1 gives b at 2
    // and a at 1, so u starts at 0.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    const float span = b.time - a.time;
    float u = span > 0 ? (time - a.time) / span : 1;
    switch (interpolation) {
        case CurveInterpolation::Constant:
            return a.value;
        case CurveInterpolation::Smooth:
            // Eases in and out: u = 0.25 becomes 0.0625 * 2.5 = 0.15625, while 0, 0.5 and 1 stay
            // as they are.
            u = u * u * (3 - 2 * u);
            break;
        case CurveInterpolation::Linear:
            break;
    }
    return a.value + (b.value - a.value) * u;
}

float AnimationClip::Length() const {
    // A positive length wins even when keys run past it. Otherwise back() stands for a curve's
    // latest key, which relies on time order, and a clip with no keys has length 0.
    if (length > 0) return length;
    float end = 0;
    for (const ClipCurve& c : curves)
        if (!c.keys.empty()) end = std::max(end, c.keys.back().time);
    return end;
}

// Appends without checking the keys or looking for an existing curve of the same path and
// property. Returning the clip itself lets calls be chained.
AnimationClip& AnimationClip::Curve(std::string path, std::string property, std::vector<Keyframe> keys,
                                    CurveInterpolation interpolation) {
    curves.push_back({std::move(path), std::move(property), std::move(keys), interpolation});
    return *this;
}

}  // namespace engine
