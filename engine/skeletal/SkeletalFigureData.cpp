// The figure asset's fields, its easing curves and key sampling, and its checks: named, unique bones listed
// after their parents, slots on known bones with usable shapes, timelines aimed at existing bones and slots
// with keys in time order; each slot's triangles are made once and kept.
#include "engine/skeletal/SkeletalFigureData.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/content/Reflection.h"
#include "engine/skeletal/SkeletalMesh.h"

namespace engine {

// Covers how a figure asset is loaded, checked and sampled. The Reflect methods bind content field
// names to members, and the figure's validation hook passes on what Faults finds. Each SampleKeys
// overload asks Segment which key is in force and how far time has moved towards the next one; the
// number, vector and colour overloads then shape that progress with SkeletalCurveValue. Segment
// and Duration rely on keys being in time order, which Faults checks through CheckOrder. Name
// lookups return the first match, so the checks also look for repeated names.
float SkeletalCurveValue(SkeletalCurve curve, float u) {
    u = math::Clamp01(u);
    constexpr float kHalfPi = 1.5707963f;
    switch (curve) {
        case SkeletalCurve::Linear:
            return u;
        case SkeletalCurve::Stepped:
            // Progress stays at 0, so the key's own value holds until the next key takes over.
            return 0;
        case SkeletalCurve::EaseIn:
            // Starts slowly: u = 0.5 gives about 0.29 here, against about 0.71 for EaseOut.
            return 1 - std::cos(u * kHalfPi);
        case SkeletalCurve::EaseOut:
            return std::sin(u * kHalfPi);
        case SkeletalCurve::EaseInOut:
            // Slow at both ends: 0.25 gives about 0.15, 0.5 gives 0.5 and 0.75 gives about 0.85.
            return 0.5f - 0.5f * std::cos(u * 2 * kHalfPi);
    }
    // Reached only by a value outside the enum, which then blends linearly.
    return u;
}

void SkeletalBoneData::Reflect(TypeBuilder<SkeletalBoneData>& t) {
    t.Field("name", &SkeletalBoneData::name)
        .Field("parent", &SkeletalBoneData::parent)
        .Field("position", &SkeletalBoneData::position)
        .Field("rotation", &SkeletalBoneData::rotation)
        .Field("scale", &SkeletalBoneData::scale);
}

void SkeletalShape::Reflect(TypeBuilder<SkeletalShape>& t) {
    t.Field("kind", &SkeletalShape::kind)
        .Field("points", &SkeletalShape::points)
        .Field("center", &SkeletalShape::center)
        .Field("radius", &SkeletalShape::radius)
        .Field("size", &SkeletalShape::size)
        .Field("cornerRadius", &SkeletalShape::cornerRadius);
}

void SkeletalSlotData::Reflect(TypeBuilder<SkeletalSlotData>& t) {
    t.Field("name", &SkeletalSlotData::name)
        .Field("bone", &SkeletalSlotData::bone)
        .Field("color", &SkeletalSlotData::color)
        .Field("visible", &SkeletalSlotData::visible)
        .Field("shape", &SkeletalSlotData::shape);
}

void SkeletalFloatKey::Reflect(TypeBuilder<SkeletalFloatKey>& t) {
    t.Field("time", &SkeletalFloatKey::time)
        .Field("value", &SkeletalFloatKey::value)
        .Field("curve", &SkeletalFloatKey::curve);
}

void SkeletalVector2Key::Reflect(TypeBuilder<SkeletalVector2Key>& t) {
    t.Field("time", &SkeletalVector2Key::time)
        .Field("value", &SkeletalVector2Key::value)
        .Field("curve", &SkeletalVector2Key::curve);
}

void SkeletalColorKey::Reflect(TypeBuilder<SkeletalColorKey>& t) {
    t.Field("time", &SkeletalColorKey::time)
        .Field("value", &SkeletalColorKey::value)
        .Field("curve", &SkeletalColorKey::curve);
}

// There is no curve to bind: visibility can't be blended, so it switches at the key's time.
void SkeletalVisibleKey::Reflect(TypeBuilder<SkeletalVisibleKey>& t) {
    t.Field("time", &SkeletalVisibleKey::time).Field("value", &SkeletalVisibleKey::value);
}

void SkeletalBoneTimeline::Reflect(TypeBuilder<SkeletalBoneTimeline>& t) {
    t.Field("bone", &SkeletalBoneTimeline::bone)
        .Field("rotate", &SkeletalBoneTimeline::rotate)
        .Field("translate", &SkeletalBoneTimeline::translate)
        .Field("scale", &SkeletalBoneTimeline::scale);
}

void SkeletalSlotTimeline::Reflect(TypeBuilder<SkeletalSlotTimeline>& t) {
    t.Field("slot", &SkeletalSlotTimeline::slot)
        .Field("color", &SkeletalSlotTimeline::color)
        .Field("visible", &SkeletalSlotTimeline::visible);
}

void SkeletalAnimationData::Reflect(TypeBuilder<SkeletalAnimationData>& t) {
    t.Field("name", &SkeletalAnimationData::name)
        .Field("duration", &SkeletalAnimationData::duration)
        .Field("bones", &SkeletalAnimationData::bones)
        .Field("slots", &SkeletalAnimationData::slots);
}

namespace {

// Reads only the last key, so it is the latest time only when the keys are in time order; an empty
// list counts as 0.
template <class K>
float LastTime(const std::vector<K>& keys) {
    return keys.empty() ? 0.0f : keys.back().time;
}

// Compares each key with its direct neighbour: times 0, 0.5, 0.3 report key 2 (counted from 0).
// Equal times pass, which lets two keys at one moment make a sudden jump.
template <class K>
void CheckOrder(const std::vector<K>& keys, const std::string& where, std::vector<std::string>& faults) {
    for (size_t i = 0; i < keys.size(); ++i) {
        // The finite test comes first because a NaN time would slip through both comparisons.
        if (!std::isfinite(keys[i].time) || keys[i].time < 0)
            faults.push_back(fmt::format("{}: key {} has time {}", where, i, keys[i].time));
        else if (i > 0 && keys[i].time < keys[i - 1].time)
            faults.push_back(fmt::format("{}: key {} comes before the key ahead of it", where, i));
    }
}

// The segment of `time` among keys sorted by time: the index of its first key and the eased progress
// to the next one. -1 before the first key; the last index after the last key.
template <class K>
int Segment(const std::vector<K>& keys, float time, float& u) {
    u = 0;
    // Only an empty list gives -1, which makes the samplers use their fallback. A time before the
    // first key gives index 0 with u at 0, so the first key's value is held.
    if (keys.empty() || time < keys.front().time) return keys.empty() ? -1 : 0;
    // Finds the first key strictly later than `time`, so a key counts from its exact time on, and
    // the last of several keys at the same time wins. With keys at 0, 1, 1 and 2, time 1 gives
    // index 2.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const K& k) { return t < k.time; });
    const int i = static_cast<int>(next - keys.begin()) - 1;
    // Past the last key there is nothing to blend towards; u stays 0 and the last value is held.
    if (next == keys.end()) return i;
    const float span = next->time - keys[static_cast<size_t>(i)].time;
    // Keys at 0 and 2 sampled at 0.5 give u = 0.25. The test on span keeps the division from
    // meeting a zero.
    u = span > 0 ? (time - keys[static_cast<size_t>(i)].time) / span : 1.0f;
    return i;
}

}  // namespace

float SkeletalAnimationData::Duration() const {
    // A positive length wins even when keys lie beyond it or end sooner; otherwise the latest key
    // of all timelines decides, and an animation without keys lasts 0 seconds.
    if (duration > 0) return duration;
    float last = 0;
    for (const auto& b : bones)
        last = std::max({last, LastTime(b.rotate), LastTime(b.translate), LastTime(b.scale)});
    for (const auto& s : slots)
        last = std::max({last, LastTime(s.color), LastTime(s.visible)});
    return last;
}

void SkeletalFigureData::Reflect(TypeBuilder<SkeletalFigureData>& t) {
    t.Field("bones", &SkeletalFigureData::bones)
        .Field("slots", &SkeletalFigureData::slots)
        .Field("animations", &SkeletalFigureData::animations);
    t.Validate([](const SkeletalFigureData& f, std::vector<std::string>& faults) {
        for (std::string& fault : f.Faults())
            faults.push_back(std::move(fault));
    });
}

// A linear search by name, so the cost grows with the bone count; a repeated name resolves to its
// first entry.
int SkeletalFigureData::BoneIndex(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletalFigureData::SlotIndex(const std::string& name) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer refers into `animations`, so it is valid only while the figure lives and that list
// isn't changed.
const SkeletalAnimationData* SkeletalFigureData::FindAnimation(const std::string& name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

// Gathers all faults in one pass instead of stopping at the first, so a single load can report
// everything that needs correcting.
std::vector<std::string> SkeletalFigureData::Faults() const {
    std::vector<std::string> faults;
    std::set<std::string> seen;
    for (size_t i = 0; i < bones.size(); ++i) {
        const SkeletalBoneData& b = bones[i];
        if (b.name.empty()) faults.push_back(fmt::format("bones[{}] has no name", i));
        if (!seen.insert(b.name).second) faults.push_back(fmt::format("bone '{}' is listed twice", b.name));
        // An empty parent marks a root and isn't looked up.
        if (!b.parent.empty()) {
            const int p = BoneIndex(b.parent);
            if (p < 0)
                faults.push_back(fmt::format("bone '{}' has an unknown parent '{}'", b.name, b.parent));
            else if (p >= static_cast<int>(i))
                faults.push_back(fmt::format("bone '{}' is listed before its parent '{}'", b.name, b.parent));
        }
    }
    // Names need to be unique only within their own list, so a slot may share a bone's name.
    seen.clear();
    for (const SkeletalSlotData& s : slots) {
        if (!seen.insert(s.name).second) faults.push_back(fmt::format("slot '{}' is listed twice", s.name));
        if (BoneIndex(s.bone) < 0)
            faults.push_back(fmt::format("slot '{}' hangs on an unknown bone '{}'", s.name, s.bone));
        const SkeletalShape& sh = s.shape;
        if (sh.kind == SkeletalShapeKind::Polygon && sh.points.size() < 3)
            faults.push_back(fmt::format("slot '{}': a polygon needs at least 3 points", s.name));
        // Written as a negated comparison so that a NaN radius is reported too; the size test
        // below works the same way.
        if (sh.kind == SkeletalShapeKind::Circle && !(sh.radius > 0))
            faults.push_back(fmt::format("slot '{}': radius must be greater than 0", s.name));
        if (sh.kind == SkeletalShapeKind::RoundedRect && !(sh.size.x > 0 && sh.size.y > 0))
            faults.push_back(fmt::format("slot '{}': size must be greater than 0", s.name));
    }
    seen.clear();
    for (const SkeletalAnimationData& a : animations) {
        if (a.name.empty()) faults.push_back("an animation has no name");
        if (!seen.insert(a.name).second)
            faults.push_back(fmt::format("animation '{}' is listed twice", a.name));
        for (const SkeletalBoneTimeline& b : a.bones) {
            // Prefix for the messages of this timeline, which CheckOrder extends to, for example,
            // "animation 'walk', bone 'arm' rotate: key 2 ...".
            const std::string where = fmt::format("animation '{}', bone '{}'", a.name, b.bone);
            if (BoneIndex(b.bone) < 0) faults.push_back(where + ": no such bone");
            CheckOrder(b.rotate, where + " rotate", faults);
            CheckOrder(b.translate, where + " translate", faults);
            CheckOrder(b.scale, where + " scale", faults);
        }
        for (const SkeletalSlotTimeline& s : a.slots) {
            const std::string where = fmt::format("animation '{}', slot '{}'", a.name, s.slot);
            if (SlotIndex(s.slot) < 0) faults.push_back(where + ": no such slot");
            CheckOrder(s.color, where + " color", faults);
            CheckOrder(s.visible, where + " visible", faults);
        }
    }
    return faults;
}

const std::vector<Vector2>& SkeletalFigureData::SlotTriangles(size_t index) const {
    // Fills the list for all slots at once, and again only if the slot count differs; a shape
    // edited in place would keep its earlier triangles. Unusable shapes still add an empty entry,
    // which keeps indices in step with `slots`.
    if (_slotTriangles.size() != slots.size()) {
        _slotTriangles.clear();
        for (const SkeletalSlotData& s : slots)
            _slotTriangles.push_back(SkeletalShapeTriangles(s.shape));
    }
    // An index past the last slot throws std::out_of_range.
    return _slotTriangles.at(index);
}

// Keys of 10 at time 0 and 30 at time 2, sampled at 0.5, give 15 with a linear curve and about
// 11.5 with EaseIn. Values blend as plain numbers, so a rotation from 350 to 10 degrees turns back
// through 180 rather than taking the short way.
float SampleKeys(const std::vector<SkeletalFloatKey>& keys, float time, float fallback) {
    float u;
    const int i = Segment(keys, time, u);
    if (i < 0) return fallback;
    const auto& k = keys[static_cast<size_t>(i)];
    // Covers a time on a key or held at either end; the index test guards the read of the next key
    // below.
    if (u <= 0 || static_cast<size_t>(i) + 1 >= keys.size()) return k.value;
    // The curve belongs to the key that starts the segment, so the last key's curve has no effect.
    return k.value + (keys[static_cast<size_t>(i) + 1].value - k.value) * SkeletalCurveValue(k.curve, u);
}

// Both components share one eased progress, so the value moves along a straight line between the
// keys.
Vector2 SampleKeys(const std::vector<SkeletalVector2Key>& keys, float time, const Vector2& fallback) {
    float u;
    const int i = Segment(keys, time, u);
    if (i < 0) return fallback;
    const auto& k = keys[static_cast<size_t>(i)];
    if (u <= 0 || static_cast<size_t>(i) + 1 >= keys.size()) return k.value;
    return k.value + (keys[static_cast<size_t>(i) + 1].value - k.value) * SkeletalCurveValue(k.curve, u);
}

// Blends whole colours with one eased progress; the fallback is used only when there are no keys.
Color SampleKeys(const std::vector<SkeletalColorKey>& keys, float time, const Color& fallback) {
    float u;
    const int i = Segment(keys, time, u);
    if (i < 0) return fallback;
    const auto& k = keys[static_cast<size_t>(i)];
    if (u <= 0 || static_cast<size_t>(i) + 1 >= keys.size()) return k.value;
    return math::Lerp(k.value, keys[static_cast<size_t>(i) + 1].value, SkeletalCurveValue(k.curve, u));
}

// Ignores u: the value flips at a key's time and holds until the next key.
bool SampleKeys(const std::vector<SkeletalVisibleKey>& keys, float time, bool fallback) {
    float u;
    const int i = Segment(keys, time, u);
    return i < 0 ? fallback : keys[static_cast<size_t>(i)].value;
}

}  // namespace engine
