#pragma once
// A simulated body. Dynamic bodies are moved by the world and write their pose back to the
// transform; kinematic bodies follow their transform. The colliders on its object and below it
// (down to the next Rigidbody) make up its shape.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

class btRigidBody;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Collider;
template <class T>
class TypeBuilder;

class Rigidbody : public Component {
public:
    bool ReceivesContacts() const override { return false; }
    ~Rigidbody() override;

    float Mass() const { return _mass; }
    /// Refused (with a log line) unless finite and greater than 0.
    void SetMass(float mass);
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    /// `RigidbodyConstraints` bits.
    int Constraints() const { return _constraints; }
    void SetConstraints(int constraints);
    CollisionDetectionMode GetCollisionDetectionMode() const { return _collisionDetection; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    RigidbodyInterpolation Interpolation() const { return _interpolation; }
    void SetInterpolation(RigidbodyInterpolation mode) { _interpolation = mode; }

    Vector3 Velocity() const;
    /// Refused (with a log line) when not finite.
    void SetVelocity(const Vector3& velocity);
    /// Radians per second, world axes.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);
    /// Velocity of the body at a world point.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    /// Kinematic bodies ignore forces; non-finite vectors are refused with a log line.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);

    /// The simulated pose (the transform may show an interpolated one between steps).
    Vector3 Position() const;
    Quaternion Rotation() const;
    /// Moves a kinematic body to a pose by the next step (a dynamic one is placed there).
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    /// Whether the body is in a physics world.
    bool IsInWorld() const { return _rb != nullptr; }

    static void Reflect(TypeBuilder<Rigidbody>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void OnLayerChanged() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    void MarkDirty();
    void Flush() const;
    bool CheckVector(const Vector3& v, const char* what) const;

    float _mass = 1;
    float _drag = 0;             // per second: each step divides the velocity by (1 + drag * step)
    float _angularDrag = 0.05f;  // per second, the same on the angular velocity
    bool _useGravity = true;
    bool _isKinematic = false;
    int _constraints = RigidbodyConstraints::None;
    CollisionDetectionMode _collisionDetection = CollisionDetectionMode::Discrete;
    RigidbodyInterpolation _interpolation = RigidbodyInterpolation::None;

    // Kept while the body is not in a world; the world reads them when it builds the body.
    Vector3 _velocity{0};
    Vector3 _angularVelocity{0};

    PhysicsWorld* _world = nullptr;
    btRigidBody* _rb = nullptr;             // owned
    bool _reportedNonFinite = false;        // a non-finite simulated pose was logged
    btCollisionShape* _compound = nullptr;  // owned when the body has several or offset colliders
    std::vector<Collider*> _colliders;      // solid colliders, by compound child index
    std::vector<Collider*> _attached;       // every collider that moves with this body
    Vector3 _builtScale{1};
    uint64_t _writtenVersion = ~uint64_t(0);
    uint64_t _shownVersion = ~uint64_t(0);  // after an interpolated pose was shown
    Vector3 _stepStartVelocity{0};          // before the solver: what contacts report as impact speed
    Vector3 _previousPosition{0};
    Quaternion _previousRotation{1, 0, 0, 0};
    float _dampingStep = -1;  // step length the damping factors were computed for
    int _depth = 0;
    int _order = 0;
    bool _dirty = true;
    bool _pending = false;
    bool _showingInterpolated = false;
    bool _showSynced = false;
    int _stillSteps = 0;  // steps a kinematic body has not moved
    uint64_t _group = 0;  // its CollisionGroup when built, or 0  // game code had left it alone when the
                          // interpolated poses went up
};

}  // namespace engine
