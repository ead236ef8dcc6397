#pragma once
// A smooth curve through control points, walked by distance: `PointAtDistance(d)` is the point d units
// of arc length from the first control point, wrapping around at the end (and before the start), so a
// flyer can follow it forever. The control points are the object's children, in hierarchy order, or,
// when it has none, the local points of `_points`; either way the curve follows the object's transform.
// The curve is a centripetal Catmull-Rom spline: it passes through every point without loops or cusps
// however unevenly the points are spaced.
#include <cstdint>
#include <vector>

#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CurvePath : public Component {
public:
    /// World length of the curve (0 with fewer than two distinct control points).
    float Length() const;
    /// World point at arc length `distance` from the start; any distance is wrapped into the curve.
    Vector3 PointAtDistance(float distance) const;
    /// Unit direction of travel at `distance` (zero when the curve has no length).
    Vector3 DirectionAtDistance(float distance) const;
    /// World positions of the control points, in order.
    std::vector<Vector3> ControlPoints() const;

    /// Replaces the local control points (used when the object has no children).
    void SetPoints(std::vector<Vector3> points);
    const std::vector<Vector3>& Points() const { return _points; }
    /// A closed curve runs from the last point back to the first smoothly; an open one ends at the last.
    void SetClosed(bool closed);
    bool Closed() const { return _closed; }

    static void Reflect(TypeBuilder<CurvePath>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Sample {
        float distance;  // arc length from the start
        int segment;
        float t;  // the segment's curve parameter, in [0, 1]
    };

    /// Rebuilds the arc-length table when the points or the transforms they come from have changed.
    void Refresh() const;
    uint64_t SourceVersion() const;
    Vector3 Evaluate(int segment, float t) const;
    /// Segment and curve parameter at a wrapped distance.
    void Locate(float distance, int& segment, float& t) const;
    void DrawDebug() const;

    std::vector<Vector3> _points;
    bool _closed = true;
    int _samplesPerSegment = 24;
    bool _drawDebug = true;
    Color _debugColor{0.3f, 0.9f, 1.0f, 1.0f};

    // Cache: world control points with the end neighbours, the knot spacing and the distance table.
    mutable std::vector<Vector3> _world;
    mutable std::vector<float> _knots;
    mutable std::vector<Sample> _samples;
    mutable float _length = 0;
    mutable uint64_t _builtFrom = ~uint64_t(0);
    mutable bool _dirty = true;
    int _debugSource = -1;
};

}  // namespace engine
