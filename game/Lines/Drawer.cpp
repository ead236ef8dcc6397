#include "game/Lines/Drawer.h"

#include "engine/core/GameObject.h"

namespace game {

void Drawer::Awake() {
    _lineRenderer = GetComponent<engine::LineRenderer>();
    // A drawer is useless without its line; a template that forgot it still gets a visible web.
    if (!_lineRenderer) _lineRenderer = gameObject()->AddComponent<engine::LineRenderer>();
}

void Drawer::Draw(const std::vector<engine::Vector3>& points) {
    if (!_lineRenderer) return;
    _lineRenderer->SetPositionCount(static_cast<int>(points.size()));
    _lineRenderer->SetPositions(points);
}

void Drawer::Clear() {
    if (_lineRenderer) _lineRenderer->SetPositionCount(0);
}

}  // namespace game
