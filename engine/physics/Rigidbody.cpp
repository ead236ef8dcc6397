// The body's setters, forces and sleep controls, and the world's build of its Bullet body: a compound of
// its solid colliders in registration order (so the layout is reproducible), with mass, locks, damping
// converted from per-second drag, and swept collision only for bodies fast enough to tunnel.
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CollisionGroup.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_detail;

namespace {
std::string Vec(const Vector3& v) {
    return fmt::format("({0}, {1}, {2})", v.x, v.y, v.z);
}

// Drag is a rate per second: each step divides the velocity by (1 + drag * step); Bullet takes it as
// a damping d with v *= (1 - d)^step.
float DampingFor(float drag, float step) {
    if (drag <= 0 || step <= 0) return 0;
    // Solving (1 - d)^step = 1 / (1 + drag * step) for d gives this. With drag 1 and step 0.02,
    // 1.02^-50 is about 0.37, so d is about 0.63, and Bullet's 0.37^0.02 gives back 1 / 1.02 for
    // the step. The early return above also keeps a zero step out of the division.
    return std::clamp(1.0f - std::pow(1.0f + drag * step, -1.0f / step), 0.0f, 1.0f);
}
}  // namespace

// The world keeps raw pointers to its bodies, so one destroyed while still registered must be
// taken out first.
Rigidbody::~Rigidbody() {
    if (_world) _world->_impl->RemoveBody(this);
}

// With no current world the body stays unregistered, and its setters then only change the stored
// fields.
void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->_impl->AddBody(this);
}

void Rigidbody::OnDisable() {
    if (_world) _world->_impl->RemoveBody(this);
}

// A new parent can change the parents-before-children order, which colliders belong to which body,
// and this body's own layout, so each of the three is marked.
void Rigidbody::OnTransformParentChanged() {
    if (!_world) return;
    _world->_impl->orderDirty = true;
    _world->_impl->MarkAttachments();
    MarkDirty();
}

// Bullet takes the collision group and mask when a body is added to its world, so a new layer
// needs the rebuild that adds it again.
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
    // NaN compares false with everything, so `mass <= 0` alone would let it through. A refused
    // value leaves the old mass in place.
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
    // -1 matches no real step length, so the next UpdateDamping computes the factors again; drag
    // needs no rebuild.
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
    // Bullet applies the gravity stored in the body itself; the flag only stops the world from
    // overwriting it. Both must change together, or a body switched off would keep falling with
    // its old value.
    _rb->setGravity(use ? ToBt(_world->Gravity()) : btVector3(0, 0, 0));
    // A sleeping body is not simulated and would hang in the air after gravity comes back.
    if (use) _rb->activate(true);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == _isKinematic) return;
    _isKinematic = kinematic;
    MarkDirty();
}

void Rigidbody::SetConstraints(int constraints) {
    // Bits outside FreezeAll are dropped silently here, while Validate reports them for values
    // written straight to the field.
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
    // Kept even without a Bullet body, because BuildBody starts a newly created one with it.
    _velocity = velocity;
    if (_rb && !_isKinematic) {
        // The linear factor is 0 on locked axes: with Y frozen, (1, 2, 3) becomes (1, 0, 3).
        _rb->setLinearVelocity(ToBt(velocity) * _rb->getLinearFactor());
        // Setting a zero velocity does not wake a sleeping body.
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
    // Despite its name, the Bullet call takes an offset from the centre of mass in world axes and
    // returns linear velocity plus angular velocity cross offset, the same sum as the line above.
    return FromBt(_rb->getVelocityInLocalPoint(ToBt(worldPoint) - _rb->getCenterOfMassPosition()));
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // A dynamic body's position is its centre of mass, so the lever arm is zero and the force adds
    // no spin.
    AddForceAtPosition(force, Position(), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (!CheckVector(force, "force") || !CheckVector(position, "force position")) return;
    if (_isKinematic) return;
    // A body enabled but not yet built gets its Bullet object here, so an early force is not lost.
    // If there is still none afterwards, the force is dropped.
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
            // Bullet divides by the mass again, so multiplying first leaves the requested
            // acceleration: 3 on a mass of 2 is applied as 6 and yields 3.
            _rb->applyForce(f * mass, rel);
            break;
        case ForceMode::Impulse:
            _rb->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            _rb->applyImpulse(f * mass, rel);
            break;
    }
    // Bullet's apply calls do not wake a body, so a sleeping one would not respond without this.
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
    // The inertia is diagonal only in the body's own axes, so the vector is turned into them (the
    // transpose of a rotation is its inverse), scaled, and turned back. An inverse inertia of 0.5
    // turns 3 into 6; an axis with inverse 0 yields 0 instead of a division by zero.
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
    // A kinematic body is driven by its transform, so that is read instead of Bullet's copy.
    return _rb && !_isKinematic ? FromBt(_rb->getWorldTransform().getOrigin()) : transform()->Position();
}

Quaternion Rigidbody::Rotation() const {
    return _rb && !_isKinematic ? FromBt(_rb->getWorldTransform().getRotation()) : transform()->Rotation();
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (!CheckVector(position, "position")) return;
    // Writes the transform and not the Bullet body, whose pose Position() reads for a dynamic
    // body.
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
    // Kinematic bodies are built with deactivation disabled, so they do not report sleeping.
    return _rb && _rb->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (!_rb || _isKinematic) return;
    // Velocities are cleared first, or the body would resume its old motion when something wakes
    // it.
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
         // Reflection writes the fields directly, past the setters, so what the setters would have
         // marked is marked here.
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

// ---------------------------------------------------------------- its Bullet body

void PhysicsWorldImpl::DestroyBody(Rigidbody* rb) {
    if (rb->_rb) {
        // The body must leave the world before it is deleted, and the compound goes after the body
        // that points at it. A body using its single collider's shape has no compound, and that
        // shape stays with the collider.
        world->removeRigidBody(rb->_rb);
        delete rb->_rb;
        rb->_rb = nullptr;
    }
    delete rb->_compound;
    rb->_compound = nullptr;
}

// Creates the Bullet body the first time and afterwards rebuilds it in place: out of the world,
// changed, and added again. Keeping the same btRigidBody preserves its velocity and leaves
// pointers to it valid.
void PhysicsWorldImpl::BuildBody(Rigidbody* rb) {
    Transform* t = rb->transform();
    rb->_group = CollisionGroup::GroupOf(rb->gameObject());
    const Vector3 bodyPos = t->Position();
    const Quaternion bodyRot = t->Rotation();
    // The body frame is the transform's frame, so the centre of mass sits at the transform's
    // origin wherever the colliders are.
    const btTransform bodyPose = ToBt(bodyPos, bodyRot);
    const btTransform invBody = bodyPose.inverse();

    // Solid colliders in registration order, so the compound layout is reproducible.
    std::vector<Collider*> solids;
    for (Collider* c : rb->_attached)
        if (!c->_isTrigger && c->_shape) solids.push_back(c);
    std::sort(solids.begin(), solids.end(),
              [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });

    btCollisionShape* shape = nullptr;
    btCollisionShape* oldCompound = rb->_compound;
    rb->_compound = nullptr;
    rb->_colliders = solids;
    for (Collider* c : rb->_attached) {
        // -1 means not part of the body's shape; the solid ones get their index below, while
        // triggers and colliders without a shape keep -1.
        c->_childIndex = -1;
        c->_solidBuilt = !c->_isTrigger && c->_shape;
    }
    if (solids.size() == 1) {
        Vector3 p;
        Quaternion q;
        solids[0]->WorldPose(p, q);
        btTransform local = invBody * ToBt(p, q);
        // A lone collider that coincides with the body lends its shape directly, sparing a
        // compound. The limits are a millionth of a unit in offset and about 0.003 radians in
        // rotation. The inner fabs is there because q and -q are the same rotation, so w near -1
        // also counts as none.
        if (local.getOrigin().length2() < 1e-12f &&
            std::fabs(std::fabs(local.getRotation().w()) - 1) < 1e-6f) {
            shape = solids[0]->_shape;
            solids[0]->_childIndex = 0;
        }
    }
    if (!shape && !solids.empty()) {
        // `false` leaves out the compound's bounding tree, so Bullet goes through the children one
        // by one.
        auto* compound = new btCompoundShape(false, static_cast<int>(solids.size()));
        for (size_t i = 0; i < solids.size(); ++i) {
            Vector3 p;
            Quaternion q;
            solids[i]->WorldPose(p, q);
            // Child poses are relative to the body: with the body at x = 5 and a collider at x =
            // 7, both unrotated, the child sits at x = 2. The compound does not own its children,
            // so deleting it leaves the colliders' shapes alive.
            compound->addChildShape(invBody * ToBt(p, q), solids[i]->_shape);
            solids[i]->_childIndex = static_cast<int>(i);
        }
        rb->_compound = compound;
        shape = compound;
    }
    if (!shape) {
        // Bullet needs some shape even for a body without solid colliders. Stored as the compound,
        // it is freed the same way.
        rb->_compound = new btEmptyShape();
        shape = rb->_compound;
    }

    float mass = rb->_mass;
    // Values written through reflection do not pass SetMass, so the mass is checked again before
    // Bullet divides by it.
    if (!std::isfinite(mass) || mass <= 0) {
        Log::Error("Rigidbody on '{0}': mass must be greater than 0 (got {1}); using 1",
                   rb->gameObject()->Name(), mass);
        mass = rb->_mass = 1;
    }
    btVector3 inertia(0, 0, 0);
    if (!solids.empty()) {
        shape->calculateLocalInertia(mass, inertia);
    } else {
        // An empty shape cannot compute an inertia, so the body spins like a solid sphere of
        // radius 0.5 (2/5 * m * r^2): a mass of 2 gives 0.2 on each axis.
        inertia = btVector3(1, 1, 1) * (0.4f * mass * 0.25f);
    }

    const bool fresh = rb->_rb == nullptr;
    if (fresh) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = bodyPose;
        rb->_rb = new btRigidBody(info);
        rb->_rb->setUserPointer(rb);
        rb->_rb->setUserIndex(kBodyObject);
        rb->_rb->setLinearVelocity(ToBt(rb->_velocity));
        rb->_rb->setAngularVelocity(ToBt(rb->_angularVelocity));
    } else {
        world->removeRigidBody(rb->_rb);
        rb->_rb->setCollisionShape(shape);
        // A rebuilt body keeps its simulated pose unless its transform was moved meanwhile.
        if (t->Version() != rb->_writtenVersion) {
            // Both poses are set, or Bullet's interpolation would start from where the body was
            // before the move.
            rb->_rb->setWorldTransform(bodyPose);
            rb->_rb->setInterpolationWorldTransform(bodyPose);
        }
    }
    // An existing body pointed at the old compound until setCollisionShape above, so it can be
    // freed only now.
    delete oldCompound;
    btRigidBody* b = rb->_rb;
    if (fresh) {
        b->setWorldTransform(bodyPose);
        b->setInterpolationWorldTransform(bodyPose);
    }
    // Taken before setMassProps, which marks a body of zero mass as static. Writing these flags
    // back afterwards leaves a kinematic body kinematic only.
    int flags = b->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb->_isKinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        b->setMassProps(0, btVector3(0, 0, 0));
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b->setMassProps(mass, inertia);
        // The plain setActivationState is ignored while deactivation is disabled, so a body
        // turning from kinematic to dynamic needs the forced call to be able to sleep again.
        b->forceActivationState(ACTIVE_TAG);
        b->setDeactivationTime(0);
    }
    b->setCollisionFlags(flags);
    // The world-space inertia depends on both mass properties and rotation, either of which may
    // just have changed.
    b->updateInertiaTensor();
    int bflags = b->getFlags();
    if (rb->_useGravity) {
        bflags &= ~BT_DISABLE_WORLD_GRAVITY;
    } else {
        bflags |= BT_DISABLE_WORLD_GRAVITY;
    }
    // Must be set before addRigidBody, which gives the world's gravity to dynamic bodies without
    // this flag.
    b->setFlags(bflags);
    const int lock = rb->_constraints;
    b->setLinearFactor(btVector3((lock & RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                 (lock & RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                 (lock & RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
    b->setAngularFactor(btVector3((lock & RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                  (lock & RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                  (lock & RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
    b->setSleepingThresholds(settings.sleepLinearVelocity, settings.sleepAngularVelocity);
    for (Collider* c : solids)
        c->_layerBuilt = c->gameObject()->Layer();
    Collider* first = solids.empty() ? nullptr : solids[0];
    // Bullet has one friction per body and by default multiplies the two in contact, so storing
    // roots yields the geometric mean: 0.36 against 0.64 gives 0.6 * 0.8 = 0.48. The solid
    // collider with the lowest instance id speaks for the whole body; bounciness works the same
    // way.
    b->setFriction(std::sqrt(std::max(0.0f, first ? first->_friction : 0.6f)));
    b->setRestitution(std::sqrt(std::clamp(first ? first->_bounciness : 0.0f, 0.0f, 1.0f)));
    rb->_dampingStep = -1;
    ApplyCcd(rb);
    const int layer = rb->gameObject()->Layer();
    // Group and mask come from the body's own layer, not from its colliders' layers; layer 3 gives
    // group 8.
    world->addRigidBody(b, GroupOf(layer), MaskOf(layer));
    // With the flag set, adding the body leaves its stored gravity alone, so one that had gravity
    // before the rebuild must have it cleared.
    if (!rb->_useGravity) b->setGravity(btVector3(0, 0, 0));
    // Lets the next rebuild tell whether the transform has moved since, and so whether to keep the
    // simulated pose.
    rb->_writtenVersion = t->Version();
    rb->_builtScale = AbsScale(t);
    // Triggers on this body are objects of their own; they follow it.
    for (Collider* c : rb->_attached)
        if (c->_isTrigger) MarkCollider(c);
}

void PhysicsWorldImpl::ApplyCcd(Rigidbody* rb) {
    btRigidBody* b = rb->_rb;
    if (rb->_collisionDetection == CollisionDetectionMode::Discrete || rb->_isKinematic) {
        // A threshold of 0 turns Bullet's sweeps off; it is written out because a rebuilt body may
        // still carry the old values.
        b->setCcdMotionThreshold(0);
        b->setCcdSweptSphereRadius(0);
        return;
    }
    btVector3 mn, mx;
    b->getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
    const btVector3 half = (mx - mn) * 0.5f;
    // Half extents of 1, 0.5 and 0.1 give 0.1, which at a step of 0.02 means sweeping starts above
    // 5 units per second. The floor of 0.01 keeps a very thin shape from reaching 0, which would
    // switch sweeping off.
    const float smallest = std::max(0.01f, std::min({half.x(), half.y(), half.z()}));
    // Moving less than its own half thickness in a step, a body cannot pass through anything, so the
    // sweeps start above that (about a quarter fewer bodies in a fight than at half of it).
    b->setCcdMotionThreshold(smallest);
    // Smaller than the half thickness, so the swept sphere stays inside the body and does not
    // catch on surfaces it merely touches.
    b->setCcdSweptSphereRadius(smallest * 0.8f);
}

void PhysicsWorldImpl::UpdateDamping(Rigidbody* rb, float step) {
    // The factors depend on the step length, so the two pow calls run only when it changes or a
    // setter or rebuild has reset it to -1. The body must already be built, as `_rb` is used
    // unchecked.
    if (rb->_dampingStep == step) return;
    rb->_dampingStep = step;
    rb->_rb->setDamping(DampingFor(rb->_drag, step), DampingFor(rb->_angularDrag, step));
}

}  // namespace engine
