#pragma once
// Base of the joints. A joint ties the Rigidbody on its own object to `connectedBody`, or to a
// fixed world point when there is none. It goes away when either body is destroyed.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class btTypedConstraint;

namespace engine {

class PhysicsWorld;
class Rigidbody;
template <class T>
class TypeBuilder;

class Joint : public Component {
public:
    bool ReceivesContacts() const override { return false; }
    ~Joint() override;

    /// The other body, or null when the joint holds on to the world.
    Rigidbody* ConnectedBody() const { return _connectedBody.Get(); }
    /// Sets, changes or (with null) removes the other body; takes effect at the next step.
    void SetConnectedBody(Rigidbody* body);
    /// Anchor in the own object's space.
    const Vector3& Anchor() const { return _anchor; }
    void SetAnchor(const Vector3& anchor);
    /// Anchor in the connected body's space (world space without one).
    const Vector3& ConnectedAnchor() const { return _connectedAnchor; }
    void SetConnectedAnchor(const Vector3& anchor);
    /// When set, the connected anchor is placed where the own anchor is each time the joint is built.
    bool AutoConfigureConnectedAnchor() const { return _autoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool on);
    /// Whether the two bodies still collide with each other.
    bool EnableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool on);

    /// World position of the own anchor and of the connected anchor.
    Vector3 WorldAnchor() const;
    Vector3 WorldConnectedAnchor() const;
    /// Whether the joint currently acts (its bodies are in the world).
    bool IsActing() const { return _acting; }

    static void Reflect(TypeBuilder<Joint>& t);

protected:
    Joint() = default;
    void OnEnable() override;
    void OnDisable() override;
    void MarkDirty();

    Ref<Rigidbody> _connectedBody;
    Vector3 _anchor{0};
    Vector3 _connectedAnchor{0};
    bool _autoConfigureConnectedAnchor = true;
    bool _enableCollision = false;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    PhysicsWorld* _world = nullptr;
    btTypedConstraint* _constraint = nullptr;  // owned; null for springs
    Rigidbody* _builtOwn = nullptr;
    Rigidbody* _builtConnected = nullptr;
    Vector3 _pivotA{0};  // own anchor in the own body's frame
    Vector3 _pivotB{0};  // connected anchor in the connected body's frame (world without one)
    bool _loggedNoBody = false;
    bool _connectedWasSet = false;  // the joint was built with a connected body
    bool _dirty = true;
    bool _acting = false;
    bool _ignoring = false;  // collision between the two bodies switched off by this joint
};

/// Limits of a hinge, in degrees.
struct JointLimits {
    float min = 0;
    float max = 0;
    static void Reflect(TypeBuilder<JointLimits>& t);
};

/// A spring between the two anchors: no force while their distance is within [minDistance,
/// maxDistance]; beyond maxDistance it pulls, under minDistance it pushes.
class SpringJoint : public Joint {
public:
    float Spring() const { return _spring; }
    void SetSpring(float spring);
    float Damper() const { return _damper; }
    void SetDamper(float damper);
    float MinDistance() const { return _minDistance; }
    void SetMinDistance(float distance);
    float MaxDistance() const { return _maxDistance; }
    void SetMaxDistance(float distance);
    /// Distance between the two anchors at the last step.
    float CurrentDistance() const { return _currentDistance; }
    static void Reflect(TypeBuilder<SpringJoint>& t);

private:
    friend struct PhysicsWorldImpl;
    float _spring = 10;
    float _damper = 0.2f;
    float _minDistance = 0;
    float _maxDistance = 0;
    float _currentDistance = 0;
};

/// Rotation about one axis (own space), optionally limited.
class HingeJoint : public Joint {
public:
    const Vector3& Axis() const { return _axis; }
    void SetAxis(const Vector3& axis);
    bool UseLimits() const { return _useLimits; }
    void SetUseLimits(bool on);
    const JointLimits& Limits() const { return _limits; }
    void SetLimits(const JointLimits& limits);
    static void Reflect(TypeBuilder<HingeJoint>& t);

private:
    friend struct PhysicsWorldImpl;
    Vector3 _axis{1, 0, 0};
    bool _useLimits = false;
    JointLimits _limits;
};

/// A ball joint with a twist range about `axis` and swing ranges about `swingAxis` (swing 1) and
/// the axis normal to both (swing 2), all in degrees; the ragdoll joint.
class CharacterJoint : public Joint {
public:
    const Vector3& Axis() const { return _axis; }
    void SetAxis(const Vector3& axis);
    const Vector3& SwingAxis() const { return _swingAxis; }
    void SetSwingAxis(const Vector3& axis);
    float LowTwistLimit() const { return _lowTwistLimit; }
    float HighTwistLimit() const { return _highTwistLimit; }
    void SetTwistLimits(float low, float high);
    float Swing1Limit() const { return _swing1Limit; }
    float Swing2Limit() const { return _swing2Limit; }
    void SetSwingLimits(float swing1, float swing2);
    static void Reflect(TypeBuilder<CharacterJoint>& t);

private:
    friend struct PhysicsWorldImpl;
    Vector3 _axis{1, 0, 0};
    Vector3 _swingAxis{0, 1, 0};
    float _lowTwistLimit = -20;
    float _highTwistLimit = 70;
    float _swing1Limit = 40;
    float _swing2Limit = 40;
};

}  // namespace engine
