/*
 * Moves an upright capsule by a requested motion and keeps the contact flags and velocity that
 * result. Move hands the sweep to the physics world when the controller belongs to one, and
 * otherwise shifts the transform with no collision. Radius and height setters refuse bad values
 * and mark the shape dirty, and CreateShape turns the fields and the object's scale into a Bullet
 * capsule.
 */
#include "engine/physics/CharacterController.h"

#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/time/Time.h"

namespace engine {

int CharacterController::Move(const Vector3& motion) {
    if (!math::IsFinite(motion)) {
        Log::Error("CharacterController on '{0}': refused a non-finite motion", gameObject()->Name());
        return _flags;
    }
    // An inactive controller reports no contact to the caller, but the stored flags and velocity
    // keep their last values.
    if (!IsActiveAndEnabled()) return CollisionFlags::None;
    const Vector3 before = transform()->Position();
    if (glm::length(motion) < _minMoveDistance) {
        // Too small to sweep; the last contact state stands.
        return _flags;
    }
    if (_world) {
        _flags = _world->_impl->MoveController(this, motion);
    } else {
        transform()->SetPosition(before + motion);
        _flags = CollisionFlags::None;
    }
    const float dt = Time::DeltaTime();
    // Velocity comes from the distance really covered, not the one asked for: a motion of 1 cut to
    // 0.2 in a frame of 0.1 s gives 2. A zero frame time gives zero.
    _velocity = dt > 0 ? (transform()->Position() - before) / dt : Vector3(0);
    return _flags;
}

void CharacterController::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius <= 0) {
        Log::Error("CharacterController on '{0}': radius must be greater than 0 (got {1})",
                   gameObject()->Name(), radius);
        return;
    }
    _radius = radius;
    MarkShapeDirty();
}

void CharacterController::SetHeight(float height) {
    if (!std::isfinite(height) || height <= 0) {
        Log::Error("CharacterController on '{0}': height must be greater than 0 (got {1})",
                   gameObject()->Name(), height);
        return;
    }
    _height = height;
    MarkShapeDirty();
}

btCollisionShape* CharacterController::CreateShape(const Vector3& scale, std::string& fault) const {
    // The capsule stands along y, so its round section takes the larger of the x and z scales and
    // only the height follows y.
    const float r = _radius * std::max(scale.x, scale.z);
    const float h = _height * scale.y;
    if (!std::isfinite(r) || r <= 0 || !std::isfinite(h) || h <= 0) {
        fault = fmt::format("radius and height must be greater than 0 (got {0}, {1})", r, h);
        return nullptr;
    }
    // Bullet wants the length between the cap centres: height 2 with radius 0.5 gives 1. A height
    // below the diameter gives 0, which is a sphere.
    return new btCapsuleShape(r, std::max(0.0f, h - 2 * r));
}

void CharacterController::Reflect(TypeBuilder<CharacterController>& t) {
    t.Base<Collider>()
        .Field("radius", &CharacterController::_radius)
        .Field("height", &CharacterController::_height)
        .Field("stepOffset", &CharacterController::_stepOffset)
        .Field("slopeLimit", &CharacterController::_slopeLimit)
        .Field("skinWidth", &CharacterController::_skinWidth)
        .Field("minMoveDistance", &CharacterController::_minMoveDistance)
        .Validate([](const CharacterController& c, std::vector<std::string>& faults) {
            // NaN fails every comparison, so the range tests alone would let it through; isfinite
            // catches it.
            if (!std::isfinite(c._radius) || c._radius <= 0)
                faults.push_back("radius must be greater than 0");
            if (!std::isfinite(c._height) || c._height <= 0)
                faults.push_back("height must be greater than 0");
            if (!std::isfinite(c._stepOffset) || c._stepOffset < 0)
                faults.push_back("stepOffset must be 0 or more");
            if (!std::isfinite(c._slopeLimit) || c._slopeLimit < 0 || c._slopeLimit > 180)
                faults.push_back("slopeLimit must be within [0, 180]");
            if (!std::isfinite(c._skinWidth) || c._skinWidth <= 0)
                faults.push_back("skinWidth must be greater than 0");
            if (!std::isfinite(c._minMoveDistance) || c._minMoveDistance < 0)
                faults.push_back("minMoveDistance must be 0 or more");
        });
}

}  // namespace engine
