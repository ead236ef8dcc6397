// Keeps the trail's dropped points: expires those older than `_time`, drops a new one once the object is
// `_minVertexDistance` from the last drop (so a trail at rest fades out fully), and forgets all on enable.
#include "engine/render/TrailRenderer.h"

#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace engine {

void TrailRenderer::Reflect(TypeBuilder<TrailRenderer>& t) {
    t.Field("_time", &TrailRenderer::_time)
        .Field("_startWidth", &TrailRenderer::_startWidth)
        .Field("_endWidth", &TrailRenderer::_endWidth)
        .Field("_startColor", &TrailRenderer::_startColor)
        .Field("_endColor", &TrailRenderer::_endColor)
        .Field("_minVertexDistance", &TrailRenderer::_minVertexDistance)
        .Field("_emitting", &TrailRenderer::_emitting)
        .Validate([](const TrailRenderer& r, std::vector<std::string>& faults) {
            if (!(r._time >= 0)) faults.emplace_back("_time must not be negative");
            if (!(r._minVertexDistance >= 0)) faults.emplace_back("_minVertexDistance must not be negative");
        });
}

void TrailRenderer::OnEnable() {
    // A trail that was switched off does not join its old points to where the object is now.
    _points.clear();
    _hasLastDrop = false;
}

void TrailRenderer::LateUpdate() {
    Advance(engine::Time::GameTimeExact(), transform()->Position());
}

void TrailRenderer::Advance(double now, const Vector3& head) {
    while (!_points.empty() && now - _points.front().time >= static_cast<double>(_time))
        _points.pop_front();
    if (!_emitting) return;
    // Distance counts from the last dropped point even after it expired, so a trail at rest fades
    // away completely instead of keeping a point under the object.
    const float minDistance2 = _minVertexDistance * _minVertexDistance;
    if (!_hasLastDrop || glm::dot(head - _lastDrop, head - _lastDrop) >= minDistance2) {
        _points.push_back({head, now});
        _lastDrop = head;
        _hasLastDrop = true;
    }
}

}  // namespace engine
