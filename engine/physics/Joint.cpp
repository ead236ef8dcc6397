// A joint's part common to every kind: its links to the world, and the build of its frames at the
// anchors from the two bodies' poses (the kind then makes its own constraint, or none).
#include "engine/physics/Joint.h"

#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_detail;

// Registers the joint with the current world on enable and turns later changes into dirty marks,
// so its Bullet side is rebuilt whole instead of patched. BuildJoint first undoes the last build
// through DestroyJoint, then resolves the bodies, derives a pivot in each one's frame and adds a
// constraint or, for a spring, at most a collision exclusion. The built-body pointers record whom
// that touched, so it can be undone after the connected body has changed.
Joint::~Joint() {
    if (_world) _world->_impl->RemoveJoint(this);
}

void Joint::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->_impl->AddJoint(this);
}

void Joint::OnDisable() {
    if (_world) _world->_impl->RemoveJoint(this);
}

void Joint::MarkDirty() {
    if (_world) _world->_impl->MarkJoint(this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    _connectedBody.Reset(body);
    MarkDirty();
}

void Joint::SetAnchor(const Vector3& anchor) {
    if (!math::IsFinite(anchor)) {
        Log::Error("{0} on '{1}': refused a non-finite anchor", TypeName(), gameObject()->Name());
        return;
    }
    _anchor = anchor;
    MarkDirty();
}

void Joint::SetConnectedAnchor(const Vector3& anchor) {
    if (!math::IsFinite(anchor)) {
        Log::Error("{0} on '{1}': refused a non-finite connected anchor", TypeName(), gameObject()->Name());
        return;
    }
    _connectedAnchor = anchor;
    // An explicit anchor ends automatic placement; otherwise the next build would overwrite it
    // with the own anchor's position.
    _autoConfigureConnectedAnchor = false;
    MarkDirty();
}

void Joint::SetAutoConfigureConnectedAnchor(bool on) {
    _autoConfigureConnectedAnchor = on;
    MarkDirty();
}

void Joint::SetEnableCollision(bool on) {
    _enableCollision = on;
    MarkDirty();
}

Vector3 Joint::WorldAnchor() const {
    return transform()->TransformPoint(_anchor);
}

Vector3 Joint::WorldConnectedAnchor() const {
    if (Rigidbody* other = _connectedBody.Get()) return other->transform()->TransformPoint(_connectedAnchor);
    return _connectedAnchor;
}

void Joint::Reflect(TypeBuilder<Joint>& t) {
    // What the joint is built from: a live write rebuilds it at the next step.
    const auto rebuild = [](Joint& j) { j.MarkDirty(); };
    // Unlike SetConnectedAnchor, a reflected write to connectedAnchor leaves the automatic flag
    // alone; while that is on, the rebuild replaces the written value.
    t.Field("connectedBody", &Joint::_connectedBody)
        .OnWrite(rebuild)
        .Field("anchor", &Joint::_anchor)
        .OnWrite(rebuild)
        .Field("connectedAnchor", &Joint::_connectedAnchor)
        .OnWrite(rebuild)
        .Field("autoConfigureConnectedAnchor", &Joint::_autoConfigureConnectedAnchor)
        .OnWrite(rebuild)
        .Field("enableCollision", &Joint::_enableCollision)
        .OnWrite(rebuild)
        .Validate([](const Joint& j, std::vector<std::string>& faults) {
            if (!math::IsFinite(j._anchor)) faults.push_back("anchor must be finite");
            if (!math::IsFinite(j._connectedAnchor)) faults.push_back("connectedAnchor must be finite");
        });
}

// ---------------------------------------------------------------- its Bullet side

void PhysicsWorldImpl::DestroyJoint(Joint* j) {
    if (j->_constraint) {
        // The world and both bodies refer to the constraint by raw pointer, so it has to be taken
        // out before it is deleted.
        world->removeConstraint(j->_constraint);
        delete j->_constraint;
        j->_constraint = nullptr;
    }
    // Only an exclusion this joint made itself is lifted here; one made through addConstraint went
    // with the constraint above.
    if (j->_ignoring && j->_builtOwn && j->_builtOwn->_rb && j->_builtConnected && j->_builtConnected->_rb) {
        j->_builtOwn->_rb->setIgnoreCollisionCheck(j->_builtConnected->_rb, false);
        if (auto* proxy = j->_builtOwn->_rb->getBroadphaseHandle())
            broadphase->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher.get());
    }
    j->_ignoring = false;
    j->_builtOwn = nullptr;
    j->_builtConnected = nullptr;
    j->_acting = false;
}

// A rotation whose first column is `x` and second is as close to `y` as possible.
btMatrix3x3 physics_detail::BasisFrom(btVector3 x, btVector3 y) {
    if (x.length2() < 1e-12f) x = btVector3(1, 0, 0);
    x.normalize();
    // Removes the part of y that lies along x: x = (1, 0, 0) and y = (1, 1, 0) leave (0, 1, 0). If
    // y was parallel to x nothing is left, and a perpendicular is picked instead.
    y = y - x * x.dot(y);
    if (y.length2() < 1e-10f) {
        btVector3 z;
        btPlaneSpace1(x, y, z);
    }
    y.normalize();
    btVector3 z = x.cross(y);
    // The constructor takes rows, so the vectors are interleaved to end up as columns. z = x cross
    // y keeps the basis right-handed.
    return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

void PhysicsWorldImpl::BuildJoint(Joint* j) {
    // Tearing down first means that each early return below leaves a joint that is not acting and
    // holds no constraint.
    DestroyJoint(j);
    j->_dirty = false;
    Rigidbody* own = j->gameObject()->GetComponent<Rigidbody>();
    if (!own || own->_world != &owner || !own->_rb) {
        // A missing Rigidbody is logged once per joint; a body that is merely out of this world is
        // passed over silently.
        if (!own && !j->_loggedNoBody) {
            j->_loggedNoBody = true;
            Log::Error("{0} on '{1}' needs a Rigidbody on the same object", j->TypeName(),
                       j->gameObject()->Name());
        }
        return;
    }
    if (j->_connectedBody.IsDestroyed()) return;  // its other object is gone: so is the joint
    Rigidbody* other = j->_connectedBody.Get();
    // A joint connected to its own body is treated as tied to the world, so its connected anchor
    // is then read as a world point.
    if (other == own) other = nullptr;
    if (other && (other->_world != &owner || !other->_rb)) return;  // waits until that body is back

    // A body that game code moved since the last step (a kinematic anchor, typically) hasn't been
    // written to Bullet yet: its pose is where the transform says, not where Bullet last had it.
    auto currentPose = [](Rigidbody* rb) {
        Transform* t = rb->transform();
        return t->Version() != rb->_writtenVersion ? ToBt(t->Position(), t->Rotation())
                                                   : rb->_rb->getWorldTransform();
    };
    const btTransform poseA = currentPose(own);
    const Vector3 worldAnchor = own->transform()->TransformPoint(j->_anchor);
    j->_pivotA = FromBt(poseA.inverse() * ToBt(worldAnchor));
    // With no other body the identity pose makes pivot B a plain world position.
    btTransform poseB = other ? currentPose(other) : btTransform::getIdentity();
    if (j->_autoConfigureConnectedAnchor) {
        // The placed anchor is stored back, so ConnectedAnchor() reports it. With the own anchor
        // at world (0, 2, 0) and an unrotated body at (3, 2, 0), pivot B is (-3, 0, 0); with no
        // body it is (0, 2, 0).
        j->_connectedAnchor = other ? other->transform()->InverseTransformPoint(worldAnchor) : worldAnchor;
        j->_pivotB = FromBt(poseB.inverse() * ToBt(worldAnchor));
    } else {
        const Vector3 worldConnected =
            other ? other->transform()->TransformPoint(j->_connectedAnchor) : j->_connectedAnchor;
        j->_pivotB = FromBt(poseB.inverse() * ToBt(worldConnected));
    }
    j->_builtOwn = own;
    j->_builtConnected = other;
    // Set for springs too, which have no constraint to tell by.
    j->_acting = true;

    // Bullet constraints need two bodies; its shared immovable one stands in for the world.
    btRigidBody& rbB = other ? *other->_rb : btTypedConstraint::getFixedBody();
    const JointFrames frames{*own->_rb, rbB, poseA, poseB, j->_pivotA, j->_pivotB};
    btTypedConstraint* c = nullptr;
    switch (j->Kind()) {
        case JointKind::Spring:
            break;  // its impulses are applied each step (ApplySprings)
        case JointKind::Hinge:
            c = BuildHinge(static_cast<const HingeJoint&>(*j), frames);
            break;
        case JointKind::Character:
            c = BuildCharacter(static_cast<const CharacterJoint&>(*j), frames);
            break;
    }
    if (c) {
        // The second argument switches off collisions between the linked bodies, which has a
        // meaning only when there is a real second body.
        world->addConstraint(c, !j->_enableCollision && other != nullptr);
        j->_constraint = c;
    } else if (!j->_enableCollision && other) {
        // A spring has no constraint to carry the exclusion, so it is set on the body directly and
        // remembered in _ignoring for DestroyJoint.
        own->_rb->setIgnoreCollisionCheck(other->_rb, true);
        // Drops the collision data cached for this body's pairs, so contacts found before the
        // switch do not linger.
        if (auto* proxy = own->_rb->getBroadphaseHandle())
            broadphase->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher.get());
        j->_ignoring = true;
    }
    // A sleeping body would not respond to the new joint until something else woke it.
    own->_rb->activate(true);
    if (other && !other->_isKinematic) other->_rb->activate(true);
}

}  // namespace engine
