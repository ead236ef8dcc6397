#pragma once
// A ribbon left behind a moving object: a point is dropped each time the object has moved far enough,
// and each point fades out and disappears `time` seconds (game time) after it was dropped.
#include <deque>

#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class TrailRenderer : public Component {
public:
    static void Reflect(TypeBuilder<TrailRenderer>& t);

    struct Point {
        Vector3 position;
        double time;  // game time it was dropped
    };

    /// Seconds a point lives.
    float Time() const { return _time; }
    void SetTime(float seconds) { _time = seconds; }
    float StartWidth() const { return _startWidth; }
    float EndWidth() const { return _endWidth; }
    void SetWidth(float start, float end) {
        _startWidth = start;
        _endWidth = end;
    }
    /// Colour at the head (start) and at the tail (end); a transparent end colour fades the tail out.
    const Color& StartColor() const { return _startColor; }
    const Color& EndColor() const { return _endColor; }
    void SetColors(const Color& start, const Color& end) {
        _startColor = start;
        _endColor = end;
    }
    /// A new point is dropped once the object is this far from the last one.
    float MinVertexDistance() const { return _minVertexDistance; }
    void SetMinVertexDistance(float d) { _minVertexDistance = d; }
    /// Whether new points are dropped (existing ones still expire).
    bool Emitting() const { return _emitting; }
    void SetEmitting(bool emitting) { _emitting = emitting; }
    /// Removes every point (the next one is dropped where the object is then).
    void Clear() {
        _points.clear();
        _hasLastDrop = false;
    }

    /// Dropped points, oldest first (the live head, at the object, is not one of them).
    const std::deque<Point>& Points() const { return _points; }
    int PositionCount() const { return static_cast<int>(_points.size()); }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Advance(double now, const Vector3& head);

    float _time = 1.0f;
    float _startWidth = 0.3f;
    float _endWidth = 0.0f;
    Color _startColor{1, 1, 1, 1};
    Color _endColor{1, 1, 1, 0};
    float _minVertexDistance = 0.1f;
    bool _emitting = true;
    std::deque<Point> _points;
    Vector3 _lastDrop{0};
    bool _hasLastDrop = false;
};

}  // namespace engine
