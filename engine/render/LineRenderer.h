#pragma once
// A polyline drawn as a flat, camera-facing strip: the web line, aim guides.
#include <vector>

#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class LineRenderer : public Component {
public:
    static void Reflect(TypeBuilder<LineRenderer>& t);

    int PositionCount() const { return static_cast<int>(_positions.size()); }
    /// Grows (with copies of the last point, or the origin) or shrinks the point list.
    void SetPositionCount(int count);
    /// Sets point `index`; out-of-range indices are refused with an error line.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& positions) { _positions = positions; }
    const std::vector<Vector3>& Positions() const { return _positions; }

    float StartWidth() const { return _startWidth; }
    float EndWidth() const { return _endWidth; }
    void SetWidth(float start, float end) {
        _startWidth = start;
        _endWidth = end;
    }
    const Color& StartColor() const { return _startColor; }
    const Color& EndColor() const { return _endColor; }
    void SetColors(const Color& start, const Color& end) {
        _startColor = start;
        _endColor = end;
    }
    /// Points are world positions (true) or local to the object (false).
    bool UseWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool world) { _useWorldSpace = world; }
    /// Joins the last point back to the first.
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    /// The points in world space.
    std::vector<Vector3> WorldPositions() const;

private:
    std::vector<Vector3> _positions;
    float _startWidth = 0.1f;
    float _endWidth = 0.1f;
    Color _startColor{1, 1, 1, 1};
    Color _endColor{1, 1, 1, 1};
    bool _useWorldSpace = true;
    bool _loop = false;
};

}  // namespace engine
