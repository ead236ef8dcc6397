/*
 * Casts a ray from a limb toward the touched point to find where a web lands and whether it
 * sticks.
 */
#include "game/Move/JointConnectDetector.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

engine::Vector3 JointConnectDetector::GetConnectPoint(const engine::Vector3& from, const InputData& inputData,
                                                      const engine::Vector3& connectPoint, bool& connect,
                                                      int ignoreRaycast) const {
    // A touch on empty sky has no collider and so starts out sticky.
    connect = true;
    if (const engine::Collider* touched = inputData.HitCollider.Get())
        connect = touched->gameObject()->Layer() != kNonStickyLayer;
    const engine::Vector3 toPoint = inputData.Point - from;
    // The length also limits the cast, so obstacles beyond that distance are not considered.
    const float length = glm::length(toPoint);
    const engine::Vector3 direction = length < 0.00001f ? engine::Vector3(0) : toPoint / length;
    engine::RaycastHit hit;
    // A zero direction or length casts nothing: the web goes straight to the point.
    if (engine::Physics::Raycast(from + engine::Vector3(0, 0, -kCastLift), direction, hit, length,
                                 ~ignoreRaycast, engine::QueryTriggerInteraction::UseGlobal)) {
        // An obstacle can only turn sticking off: a sticky wall in front of a non-sticky touched
        // collider still gives false.
        if (hit.collider && hit.collider->gameObject()->Layer() == kNonStickyLayer) connect = false;
        return hit.point;
    }
    return connectPoint;
}

}  // namespace game
