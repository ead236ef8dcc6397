// The curve's control points (children or `_points`), rebuilt when the object or a child moved, with
// padded ends so every segment reads four points; evaluation over centripetal knots, an arc-length table
// walked by distance with wrapping, and debug lines with a cross on each control point.
#include "engine/path/CurvePath.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/render/DebugLines.h"

namespace engine {
namespace {
// Points closer than this are one point: a zero knot interval would divide by zero.
constexpr float kSamePoint = 1e-5f;
// The smallest knot interval, so nearly coincident points stay finite.
constexpr float kMinKnot = 1e-4f;

// A chord of 4 gives an interval of 2 and a chord of 0.25 gives 0.5.
float Knot(const Vector3& a, const Vector3& b) {
    // Centripetal spacing: the square root of the chord length.
    return std::max(std::sqrt(glm::length(b - a)), kMinKnot);
}
}  // namespace

void CurvePath::Reflect(TypeBuilder<CurvePath>& t) {
    t.Field("_points", &CurvePath::_points)
        .Field("_closed", &CurvePath::_closed)
        .Field("_samplesPerSegment", &CurvePath::_samplesPerSegment)
        .Field("_drawDebug", &CurvePath::_drawDebug)
        .Field("_debugColor", &CurvePath::_debugColor)
        .Validate([](const CurvePath& p, std::vector<std::string>& faults) {
            if (p._samplesPerSegment < 1) faults.emplace_back("_samplesPerSegment must be at least 1");
            for (const Vector3& point : p._points)
                if (!math::IsFinite(point)) {
                    faults.emplace_back("every point must be finite");
                    // One report covers the whole list, however many points are bad.
                    break;
                }
        });
}

void CurvePath::OnEnable() {
    // The callback captures this, so OnDisable has to remove it. The id doubles as the registered
    // flag, with -1 for none, so a second enable adds no second source.
    if (_drawDebug && _debugSource < 0) _debugSource = DebugLines::AddSource([this] { DrawDebug(); });
}

void CurvePath::OnDisable() {
    if (_debugSource >= 0) DebugLines::RemoveSource(_debugSource);
    _debugSource = -1;
}

void CurvePath::SetPoints(std::vector<Vector3> points) {
    _points = std::move(points);
    // SourceVersion sees only transforms, so a change to the local points has to raise the flag or
    // the old curve would stay.
    _dirty = true;
}

void CurvePath::SetClosed(bool closed) {
    _closed = closed;
    _dirty = true;
}

std::vector<Vector3> CurvePath::ControlPoints() const {
    std::vector<Vector3> out;
    const Transform* t = transform();
    if (t->ChildCount() > 0) {
        for (const Transform* child : t->Children())
            out.push_back(child->Position());
    } else {
        for (const Vector3& p : _points)
            out.push_back(t->TransformPoint(p));
    }
    return out;
}

uint64_t CurvePath::SourceVersion() const {
    // Versions only grow, so any move of the object or of a child point changes this mix.
    const Transform* t = transform();
    uint64_t v = t->Version() * 1000003u + static_cast<uint64_t>(t->ChildCount());
    // Multiplying at each step makes the order of the children count, and the address tells a
    // replaced child from another with the same version.
    for (const Transform* child : t->Children())
        v = v * 31u + child->Version() + reinterpret_cast<uintptr_t>(child);
    return v;
}

void CurvePath::Refresh() const {
    const uint64_t version = SourceVersion();
    if (!_dirty && version == _builtFrom) return;
    _dirty = false;
    _builtFrom = version;
    _world.clear();
    _samples.clear();
    _length = 0;

    std::vector<Vector3> points;
    // Each point is compared with the last one kept, so repeats in a row collapse while the curve
    // may still return to an earlier place.
    for (const Vector3& p : ControlPoints())
        if (points.empty() || glm::length(p - points.back()) > kSamePoint) points.push_back(p);
    // On a closed curve the last and first points are neighbours too; keeping both would leave a
    // closing segment between equal points.
    if (_closed && points.size() > 1 && glm::length(points.back() - points.front()) <= kSamePoint)
        points.pop_back();
    if (points.size() < 2) {
        _world = points;  // a lone point stays where it is
        return;
    }

    // The control points with one neighbour before and two after (closed) or a mirrored neighbour at
    // each end (open), so segment i always reads _world[i .. i + 3].
    const size_t n = points.size();
    // Closed points A B C become C A B C A B with 3 segments, the last reading B C A B to run from
    // C to A. Open, they become A' A B C C' with 2 segments.
    if (_closed) {
        _world.push_back(points[n - 1]);
        _world.insert(_world.end(), points.begin(), points.end());
        _world.push_back(points[0]);
        _world.push_back(points[1 % n]);
    } else {
        _world.push_back(points[0] * 2.0f - points[1]);
        _world.insert(_world.end(), points.begin(), points.end());
        _world.push_back(points[n - 1] * 2.0f - points[n - 2]);
    }
    _knots.resize(_world.size() - 1);
    for (size_t i = 0; i + 1 < _world.size(); ++i)
        _knots[i] = Knot(_world[i], _world[i + 1]);

    const int segments = static_cast<int>(_closed ? n : n - 1);
    const int steps = std::max(1, _samplesPerSegment);
    _samples.reserve(static_cast<size_t>(segments * (steps + 1)));
    float distance = 0;
    Vector3 previous = _world[1];
    // Each segment stores both its ends, so a joint appears twice at one distance, as t 1 and then
    // as t 0 of the next segment. Three segments of 24 steps give 75 samples.
    for (int s = 0; s < segments; ++s)
        for (int k = 0; k <= steps; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(steps);
            const Vector3 p = Evaluate(s, t);
            distance += glm::length(p - previous);
            previous = p;
            _samples.push_back({distance, s, t});
        }
    _length = distance;
}

// The curve runs between the middle two points: u 0 gives p1 and u 1 gives p2, while p0 and p3
// only shape the tangents.
Vector3 CurvePath::Evaluate(int segment, float u) const {
    // Barry and Goldman's pyramid over the segment's four points with centripetal knots.
    const Vector3& p0 = _world[static_cast<size_t>(segment)];
    const Vector3& p1 = _world[static_cast<size_t>(segment) + 1];
    const Vector3& p2 = _world[static_cast<size_t>(segment) + 2];
    const Vector3& p3 = _world[static_cast<size_t>(segment) + 3];
    const float t0 = 0;
    const float t1 = t0 + _knots[static_cast<size_t>(segment)];
    const float t2 = t1 + _knots[static_cast<size_t>(segment) + 1];
    const float t3 = t2 + _knots[static_cast<size_t>(segment) + 2];
    const float t = t1 + (t2 - t1) * u;
    const Vector3 a1 = p0 * ((t1 - t) / (t1 - t0)) + p1 * ((t - t0) / (t1 - t0));
    const Vector3 a2 = p1 * ((t2 - t) / (t2 - t1)) + p2 * ((t - t1) / (t2 - t1));
    const Vector3 a3 = p2 * ((t3 - t) / (t3 - t2)) + p3 * ((t - t2) / (t3 - t2));
    const Vector3 b1 = a1 * ((t2 - t) / (t2 - t0)) + a2 * ((t - t0) / (t2 - t0));
    const Vector3 b2 = a2 * ((t3 - t) / (t3 - t1)) + a3 * ((t - t1) / (t3 - t1));
    return b1 * ((t2 - t) / (t2 - t1)) + b2 * ((t - t1) / (t2 - t1));
}

float CurvePath::Length() const {
    Refresh();
    return _length;
}

void CurvePath::Locate(float distance, int& segment, float& t) const {
    // fmod keeps the sign, hence the added length: on a curve of length 10, 23 becomes 3 and -3
    // becomes 7. A zero length or an infinite distance gives NaN, which becomes 0.
    float d = std::fmod(distance, _length);
    if (d < 0) d += _length;
    if (!std::isfinite(d)) d = 0;
    auto it = std::upper_bound(_samples.begin(), _samples.end(), d,
                               [](float value, const Sample& s) { return value < s.distance; });
    if (it == _samples.begin()) {
        segment = it->segment;
        t = it->t;
        return;
    }
    if (it == _samples.end()) {
        segment = _samples.back().segment;
        t = _samples.back().t;
        return;
    }
    // Between samples at distance 2 (t 0.25) and 4 (t 0.5) in one segment, d 3 gives f 0.5 and t
    // 0.375.
    const Sample& a = *(it - 1);
    const Sample& b = *it;
    const float span = b.distance - a.distance;
    const float f = span > 0 ? (d - a.distance) / span : 0.0f;
    segment = b.segment;
    // The sample before b ends the previous segment only at a zero-length step, where f is 0.
    const float ta = a.segment == b.segment ? a.t : 0.0f;
    t = ta + (b.t - ta) * f;
}

Vector3 CurvePath::PointAtDistance(float distance) const {
    Refresh();
    if (_samples.empty()) return _world.empty() ? transform()->Position() : _world.front();
    int segment = 0;
    float t = 0;
    Locate(distance, segment, t);
    return Evaluate(segment, t);
}

Vector3 CurvePath::DirectionAtDistance(float distance) const {
    Refresh();
    if (_samples.empty()) return Vector3(0);
    // Half the width of a central difference: 0.01 units, or a thousandth of the length on curves
    // shorter than 10, so a length of 5 gives 0.005.
    const float step = std::min(0.01f, _length * 0.001f);
    return math::SafeNormalize(PointAtDistance(distance + step) - PointAtDistance(distance - step));
}

void CurvePath::DrawDebug() const {
    Refresh();
    if (_samples.empty()) return;
    Vector3 previous = _world[1];
    for (const Sample& s : _samples) {
        const Vector3 p = Evaluate(s.segment, s.t);
        DebugLines::Add(previous, p, _debugColor);
        previous = p;
    }
    // A small cross on every control point, so the points can be told from the curve.
    const Color marker{1.0f, 0.85f, 0.2f, 1.0f};
    for (const Vector3& p : ControlPoints()) {
        DebugLines::Add(p - Vector3(0.15f, 0, 0), p + Vector3(0.15f, 0, 0), marker);
        DebugLines::Add(p - Vector3(0, 0.15f, 0), p + Vector3(0, 0.15f, 0), marker);
    }
}

}  // namespace engine
