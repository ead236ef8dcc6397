#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_detail;

namespace {
std::string Vec(const Vector3& v) {
    return fmt::format("({0}, {1}, {2})", v.x, v.y, v.z);
}
}  // namespace

Rigidbody::~Rigidbody() {
    if (_world) _world->_impl->RemoveBody(this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->_impl->AddBody(this);
}

void Rigidbody::OnDisable() {
    if (_world) _world->_impl->RemoveBody(this);
}

void Rigidbody::OnTransformParentChanged() {
    if (!_world) return;
    _world->_impl->orderDirty = true;
    _world->_impl->MarkAttachments();
    MarkDirty();
}

void Rigidbody::OnLayerChanged() {
    MarkDirty();
}

void Rigidbody::MarkDirty() {
    if (_world) _world->_impl->MarkBody(this);
}

void Rigidbody::Flush() const {
    if (_world) _world->Flush();
}

bool Rigidbody::CheckVector(const Vector3& v, const char* what) const {
    if (math::IsFinite(v)) return true;
    Log::Error("Rigidbody on '{0}': refused a non-finite {1} {2}", gameObject()->Name(), what, Vec(v));
    return false;
}

void Rigidbody::SetMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0) {
        Log::Error("Rigidbody on '{0}': mass must be greater than 0 (got {1})", gameObject()->Name(), mass);
        return;
    }
    _mass = mass;
    MarkDirty();
}

void Rigidbody::SetDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0) {
        Log::Error("Rigidbody on '{0}': drag must be 0 or more (got {1})", gameObject()->Name(), drag);
        return;
    }
    _drag = drag;
    _dampingStep = -1;
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0) {
        Log::Error("Rigidbody on '{0}': angularDrag must be 0 or more (got {1})", gameObject()->Name(), drag);
        return;
    }
    _angularDrag = drag;
    _dampingStep = -1;
}

void Rigidbody::SetUseGravity(bool use) {
    if (use == _useGravity) return;
    _useGravity = use;
    if (!_rb) return;
    // Applied at once: a rebuild is not needed for the gravity switch.
    _rb->setFlags(use ? (_rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY)
                      : (_rb->getFlags() | BT_DISABLE_WORLD_GRAVITY));
    _rb->setGravity(use ? ToBt(_world->Gravity()) : btVector3(0, 0, 0));
    if (use) _rb->activate(true);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == _isKinematic) return;
    _isKinematic = kinematic;
    MarkDirty();
}

void Rigidbody::SetConstraints(int constraints) {
    _constraints = constraints & RigidbodyConstraints::FreezeAll;
    MarkDirty();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    _collisionDetection = mode;
    MarkDirty();
}

Vector3 Rigidbody::Velocity() const {
    return _rb ? FromBt(_rb->getLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!CheckVector(velocity, "velocity")) return;
    _velocity = velocity;
    if (_rb && !_isKinematic) {
        _rb->setLinearVelocity(ToBt(velocity) * _rb->getLinearFactor());
        if (glm::length(velocity) > 0) _rb->activate(true);
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    return _rb ? FromBt(_rb->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    if (!CheckVector(velocity, "angular velocity")) return;
    _angularVelocity = velocity;
    if (_rb && !_isKinematic) {
        _rb->setAngularVelocity(ToBt(velocity) * _rb->getAngularFactor());
        if (glm::length(velocity) > 0) _rb->activate(true);
    }
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (!_rb) return _velocity + glm::cross(_angularVelocity, worldPoint - transform()->Position());
    return FromBt(_rb->getVelocityInLocalPoint(ToBt(worldPoint) - _rb->getCenterOfMassPosition()));
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    AddForceAtPosition(force, Position(), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (!CheckVector(force, "force") || !CheckVector(position, "force position")) return;
    if (_isKinematic) return;
    if (!_rb) Flush();
    if (!_rb) return;
    const btVector3 f = ToBt(force);
    const btVector3 rel = ToBt(position) - _rb->getCenterOfMassPosition();
    const float mass = _rb->getInvMass() > 0 ? 1.0f / _rb->getInvMass() : 0.0f;
    switch (mode) {
        case ForceMode::Force:
            _rb->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            _rb->applyForce(f * mass, rel);
            break;
        case ForceMode::Impulse:
            _rb->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            _rb->applyImpulse(f * mass, rel);
            break;
    }
    if (force != Vector3(0)) _rb->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!CheckVector(torque, "torque")) return;
    if (_isKinematic) return;
    if (!_rb) Flush();
    if (!_rb) return;
    const btVector3 t = ToBt(torque);
    // Mass-independent modes scale by the inertia, as the linear ones scale by the mass.
    const btVector3 inertia = _rb->getInvInertiaDiagLocal();
    const btMatrix3x3& basis = _rb->getWorldTransform().getBasis();
    auto scaleByInertia = [&](const btVector3& v) {
        btVector3 local = basis.transpose() * v;
        for (int i = 0; i < 3; ++i)
            local[i] = inertia[i] > 0 ? local[i] / inertia[i] : 0;
        return basis * local;
    };
    switch (mode) {
        case ForceMode::Force:
            _rb->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            _rb->applyTorque(scaleByInertia(t));
            break;
        case ForceMode::Impulse:
            _rb->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            _rb->applyTorqueImpulse(scaleByInertia(t));
            break;
    }
    if (torque != Vector3(0)) _rb->activate(true);
}

Vector3 Rigidbody::Position() const {
    return _rb && !_isKinematic ? FromBt(_rb->getWorldTransform().getOrigin()) : transform()->Position();
}

Quaternion Rigidbody::Rotation() const {
    return _rb && !_isKinematic ? FromBt(_rb->getWorldTransform().getRotation()) : transform()->Rotation();
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (!CheckVector(position, "position")) return;
    transform()->SetPosition(position);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (!math::IsFinite(rotation)) {
        Log::Error("Rigidbody on '{0}': refused a non-finite rotation", gameObject()->Name());
        return;
    }
    transform()->SetRotation(rotation);
}

bool Rigidbody::IsSleeping() const {
    return _rb && _rb->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (!_rb || _isKinematic) return;
    _rb->setLinearVelocity(btVector3(0, 0, 0));
    _rb->setAngularVelocity(btVector3(0, 0, 0));
    _rb->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (_rb) _rb->activate(true);
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
    // A live write rebuilds the body (mass, gravity, locks, detection mode) and its damping.
    t.OnAnyWrite([](Rigidbody& rb) {
         rb._dampingStep = -1;
         rb.MarkDirty();
     })
        .Field("mass", &Rigidbody::_mass)
        .Field("drag", &Rigidbody::_drag)
        .Field("angularDrag", &Rigidbody::_angularDrag)
        .Field("useGravity", &Rigidbody::_useGravity)
        .Field("isKinematic", &Rigidbody::_isKinematic)
        .Field("constraints", &Rigidbody::_constraints)
        .Field("collisionDetectionMode", &Rigidbody::_collisionDetection)
        .Field("interpolation", &Rigidbody::_interpolation)
        .Validate([](const Rigidbody& rb, std::vector<std::string>& faults) {
            if (!std::isfinite(rb._mass) || rb._mass <= 0)
                faults.push_back(fmt::format("mass must be greater than 0 (got {0})", rb._mass));
            if (!std::isfinite(rb._drag) || rb._drag < 0) faults.push_back("drag must be 0 or more");
            if (!std::isfinite(rb._angularDrag) || rb._angularDrag < 0)
                faults.push_back("angularDrag must be 0 or more");
            if (rb._constraints & ~RigidbodyConstraints::FreezeAll)
                faults.push_back(
                    fmt::format("constraints has unknown bits (got {0}; allowed 0 to 126)", rb._constraints));
        });
}

}  // namespace engine
