/*
 * Moves the tip of a web through the world in bounded steps and shows or hides its mesh.
 */
#include "game/Lines/RopeEnd.h"

#include "engine/core/Transform.h"

namespace game {

void RopeEnd::Awake() {
    _meshRenderer = GetComponent<engine::MeshRenderer>();
    transform()->SetParent(nullptr, true);
}

bool RopeEnd::MoveAtPoint(const engine::Vector3& point, float speed) {
    const engine::Vector3 p = engine::math::MoveTowards(Position(), point, speed);
    SetPosition(p);
    const engine::Vector3 d = point - p;
    // Squared lengths are compared, so no root is needed. From 5 units away at speed 3, the first
    // call leaves 2 and returns false, and the second lands and returns true.
    return glm::dot(d, d) < kArrivedSqr;
}

void RopeEnd::SetPosition(const engine::Vector3& point) {
    transform()->SetPosition(point);
}

engine::Vector3 RopeEnd::Position() const {
    return transform()->Position();
}

void RopeEnd::SetActive(bool visible) {
    if (_meshRenderer) _meshRenderer->SetEnabled(visible);
}

}  // namespace game
