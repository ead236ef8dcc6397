#include "game/Move/LimbConnection.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

void LimbConnection::Awake() {
    // The connection's own body only carries the spring; it follows the anchor, never the world.
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (!body) {
        body = gameObject()->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
    }
    _joint = GetComponent<engine::SpringJoint>();
    if (!_joint) _joint = gameObject()->AddComponent<engine::SpringJoint>();
    _connectedBody = _joint->ConnectedBody();
}

engine::Vector3 LimbConnection::Position() const {
    if (engine::Rigidbody* limb = _connectedBody.Get()) return limb->Position();
    return transform()->Position();  // the limb is gone: the connection is the best guess left
}

float LimbConnection::GetDistance(const engine::Vector3& point) const {
    return glm::distance(Position(), point);
}

void LimbConnection::SetState(bool tied) {
    if (!_joint) return;
    _joint->SetConnectedBody(tied ? _connectedBody.Get() : nullptr);
    // The anchor may have moved since the last physics step; rebuilding this (collider-less,
    // kinematic) body with the joint makes the spring start from where the connection is now,
    // not from where the world last saw it.
    if (tied)
        if (auto* own = GetComponent<engine::Rigidbody>(); own && own->IsKinematic())
            own->SetConstraints(own->Constraints());
}

bool LimbConnection::IsTied() const {
    return _joint && _joint->ConnectedBody() != nullptr;
}

void LimbConnection::SetDistance(float distance) {
    if (_joint) _joint->SetMinDistance(distance);
}

}  // namespace game
