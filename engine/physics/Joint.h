#pragma once
// Base of the joints. A joint ties the Rigidbody on its own object to `connectedBody`, or to a
// fixed world point when there is none. It goes away when either body is destroyed. Each kind
// (SpringJoint, HingeJoint, CharacterJoint) is a file pair of its own; the world dispatches on `Kind`.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class btTypedConstraint;

namespace engine {

class PhysicsWorld;
class Rigidbody;
template <class T>
class TypeBuilder;

/// What a joint is: a spring acts by impulses of its own each step, the others are Bullet constraints.
enum class JointKind { Spring, Hinge, Character };

class Joint : public Component {
public:
    JointKind Kind() const { return _kind; }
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
    explicit Joint(JointKind kind) : _kind(kind) {}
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
    JointKind _kind;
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

}  // namespace engine
