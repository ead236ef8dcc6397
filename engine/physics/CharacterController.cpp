// The character controller's move: refuses non-finite motion, then sweeps its capsule up (room for a
// step), across (sliding along at most four surfaces) and down to the ground, skipping its own parts.
// A controller pressed onto ground it already rests on is left untouched so nothing below it counts as moved.
#include "engine/physics/CharacterController.h"

#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSweep.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/time/Time.h"

namespace engine {

using namespace physics_detail;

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

// ---------------------------------------------------------------- the move

int PhysicsWorldImpl::MoveController(CharacterController* cc, const Vector3& motion) {
    Flush();
    Transform* t = cc->transform();
    btConvexShape* shape = dynamic_cast<btConvexShape*>(cc->_shape);
    if (!shape || !cc->_object) {
        t->SetPosition(t->Position() + motion);
        return CollisionFlags::None;
    }
    const bool pressDown = motion.x == 0 && motion.z == 0 && motion.y < 0;
    CharacterController::Rest& rest = cc->_rest;
    Vector3 p;
    Quaternion q;
    cc->WorldPose(p, q);
    const Vector3 axis = q * Vector3(0, 1, 0);
    if (pressDown && rest.ground && rest.epoch == epoch && rest.position == p && rest.axis == axis &&
        rest.groundVersion == rest.ground->transform()->Version())
        return CollisionFlags::Below;
    rest.ground = nullptr;
    struct CcSweep final : SweepCallback {
        const CharacterController* self;
        CcSweep(const PhysicsWorldImpl& w, int mask, const btVector3& f, const btVector3& e,
                const CharacterController* s)
            : SweepCallback(w, mask, false, f, e), self(s) {}
        bool Skip(const Collider* c) const override {
            if (c == self) return true;
            // Its own body parts move with it.
            for (const Transform* x = c->transform(); x; x = x->Parent())
                if (x == self->transform()) return true;
            return false;
        }
        bool SkipBody(const Rigidbody* rb) const override {
            // A body's colliders sit on its object or below it: a body below the controller is all its own.
            for (const Transform* x = rb->transform(); x; x = x->Parent())
                if (x == self->transform()) return true;
            return false;
        }
    };
    const int mask = static_cast<int>(settings.RowMask(cc->gameObject()->Layer()));
    const float skin = std::max(1e-4f, cc->SkinWidth());
    const btQuaternion rot = ToBt(q);
    auto sweep = [&](const Vector3& from, const Vector3& delta, RaycastHit& hit) {
        if (glm::length(delta) < 1e-7f) return false;
        const btVector3 f = ToBt(from), e = ToBt(from + delta);
        CcSweep cb(*this, mask, f, e, cc);
        world->convexSweepTest(shape, btTransform(rot, f), btTransform(rot, e), cb, 0);
        if (!cb.found) return false;
        hit = cb.hit;
        return true;
    };
    const float walkable = std::cos(std::clamp(cc->SlopeLimit(), 0.0f, 90.0f) * math::Deg2Rad);
    float halfHeight = 0;
    if (auto* capsule = dynamic_cast<btCapsuleShape*>(shape))
        halfHeight = capsule->getHalfHeight() + capsule->getRadius();
    // Anything met above this height is a wall, whatever its slope: the rounded bottom must not climb it.
    const float stepTop = p.y - halfHeight + std::max(0.0f, cc->StepOffset()) + 1e-3f;
    const Vector3 start = p;
    const Vector3 horizontal(motion.x, 0, motion.z);
    const float rise = std::max(0.0f, motion.y);
    const float fall = std::max(0.0f, -motion.y);
    RaycastHit hit;
    // One try of the move; with a step-up it fails when it would land on something too high.
    const Collider* ground = nullptr;  // met by the attempt's downward sweep
    auto attempt = [&](float stepUp, Vector3& at, int& flags) {
        at = start;
        ground = nullptr;
        flags = CollisionFlags::None;
        // 1. Up: the upward part of the motion plus room to climb a step.
        float climbed = 0;
        if (rise + stepUp > 0) {
            float moved = rise + stepUp;
            if (sweep(at, Vector3(0, moved, 0), hit)) {
                moved = std::max(0.0f, hit.distance - skin);
                if (moved < rise) flags |= CollisionFlags::Above;
            }
            at.y += moved;
            climbed = std::max(0.0f, moved - rise);
        }
        // 2. Across: slide along what is met.
        Vector3 remaining = horizontal;
        for (int it = 0; it < 4 && glm::length(remaining) > 1e-6f; ++it) {
            if (!sweep(at, remaining, hit)) {
                at += remaining;
                break;
            }
            const float len = glm::length(remaining);
            const Vector3 dir = remaining / len;
            const float travel = std::clamp(hit.distance - skin, 0.0f, len);
            at += dir * travel;
            Vector3 n = hit.normal;
            const bool tooHigh = hit.point.y > stepTop;
            if (tooHigh && n.y > 0) n = glm::normalize(Vector3(n.x, 0, n.z) + Vector3(1e-6f, 0, 0));
            if (n.y >= walkable && !tooHigh) {
                flags |= CollisionFlags::Below;
            } else if (n.y <= -0.7f) {
                flags |= CollisionFlags::Above;
            } else {
                flags |= CollisionFlags::Sides;
            }
            remaining = dir * (len - travel);
            remaining -= n * glm::dot(remaining, n);
            if (n.y < walkable || tooHigh)
                remaining.y = std::min(remaining.y, 0.0f);  // walls are not climbed
        }
        // 3. Down: the downward motion plus the step climbed; ground within reach is touched.
        const float down = climbed + fall;
        if (sweep(at, Vector3(0, -(down + 2 * skin), 0), hit) && hit.normal.y > 0) {
            if (stepUp > 0 && hit.point.y > stepTop) return false;
            ground = hit.collider;
            at.y -= std::clamp(hit.distance - skin, 0.0f, down);
            flags |= hit.normal.y >= walkable ? CollisionFlags::Below : CollisionFlags::Sides;
        } else {
            at.y -= down;
        }
        return true;
    };
    const float stepUp = glm::length(horizontal) > 1e-7f ? std::max(0.0f, cc->StepOffset()) : 0.0f;
    int flags = CollisionFlags::None;
    if (!attempt(stepUp, p, flags)) attempt(0, p, flags);
    // A controller pressed onto the ground it stands on does not move: leaving its transform alone
    // keeps everything below it from counting as moved.
    if (p != start) t->SetPosition(t->Position() + (p - start));
    Vector3 np;
    Quaternion nq;
    cc->WorldPose(np, nq);
    cc->_object->setWorldTransform(ToBt(np, nq));
    world->updateSingleAabb(cc->_object);
    cc->_syncedVersion = t->Version();
    if (pressDown && p == start && flags == CollisionFlags::Below && ground)
        rest = {ground, ground->transform()->Version(), epoch, p, axis};
    return flags;
}

}  // namespace engine
