// The line's content fields and point list: growing the list repeats the last point, an out-of-range write
// is logged and refused, and local points are taken to world space for drawing.
#include "engine/render/LineRenderer.h"

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

// Keeps the line's points in one vector that the setters edit and WorldPositions reads for
// drawing. SetPosition overwrites existing points without adding any, so SetPositionCount has to
// make room first. Reflect binds the fields to their content names and adds a width check.
void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t) {
    t.Field("_positions", &LineRenderer::_positions)
        .Field("_startWidth", &LineRenderer::_startWidth)
        .Field("_endWidth", &LineRenderer::_endWidth)
        .Field("_startColor", &LineRenderer::_startColor)
        .Field("_endColor", &LineRenderer::_endColor)
        .Field("_useWorldSpace", &LineRenderer::_useWorldSpace)
        .Field("_loop", &LineRenderer::_loop)
        .Validate([](const LineRenderer& l, std::vector<std::string>& faults) {
            // Written as a negated >= so that NaN is reported too; a width of zero passes.
            if (!(l._startWidth >= 0) || !(l._endWidth >= 0))
                faults.emplace_back("line widths must not be negative");
        });
}

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) count = 0;
    // Taken by value before the resize, with the empty list handled apart because back() needs an
    // element. Growing from 2 to 4 puts copies of point 1 at indices 2 and 3.
    const Vector3 fill = _positions.empty() ? Vector3(0) : _positions.back();
    _positions.resize(static_cast<size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= PositionCount()) {
        Log::Error(fmt::format("LineRenderer.SetPosition: index {0} out of range (count {1})", index,
                               PositionCount()));
        return;
    }
    _positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    // A bad index yields the origin without a log line, unlike SetPosition.
    if (index < 0 || index >= PositionCount()) return Vector3(0);
    return _positions[static_cast<size_t>(index)];
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (_useWorldSpace) return _positions;
    std::vector<Vector3> out;
    out.reserve(_positions.size());
    for (const Vector3& p : _positions)
        out.push_back(transform()->TransformPoint(p));
    return out;
}

}  // namespace engine
