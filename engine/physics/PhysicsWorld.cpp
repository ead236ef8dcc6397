#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <filesystem>
#include <typeindex>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/content/ContentLibrary.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CollisionGroup.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/render/DebugLines.h"

namespace engine {

using namespace physics_detail;

namespace {

// Which pairs the broadphase keeps: the layer matrix, never two parts of one body, and for two
// solid colliders at least one dynamic body. Triggers pair with anything.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        Describe d0 = Of(o0), d1 = Of(o1);
        if (d0.empty || d1.empty) return false;
        if (d0.query || d1.query) return true;
        if (d0.body && d0.body == d1.body) return false;
        // A character controller moves with the parts below it and its sweeps pass through them; it
        // does not touch them either (an enemy's probe would otherwise overlap its own body all along).
        if ((d0.controller && Below(d1.owner, d0.controller)) ||
            (d1.controller && Below(d0.owner, d1.controller)))
            return false;
        if (d0.trigger || d1.trigger) return true;
        if (d0.group && d0.group == d1.group) return false;  // parts of one ragdoll
        return d0.dynamic || d1.dynamic;
    }
    struct Describe {
        const Rigidbody* body = nullptr;
        bool trigger = false;
        bool dynamic = false;
        bool query = false;
        bool empty = false;                     // a body without solid colliders touches nothing
        uint64_t group = 0;                     // CollisionGroup
        const Transform* owner = nullptr;       // the body's or the collider's transform
        const Transform* controller = nullptr;  // set for a character controller
    };
    static bool Below(const Transform* t, const Transform* root) {
        for (; t; t = t->Parent())
            if (t == root) return true;
        return false;
    }
    static Describe Of(const btCollisionObject* o) {
        Describe d;
        switch (o->getUserIndex()) {
            case kBodyObject: {
                auto* rb = static_cast<const Rigidbody*>(o->getUserPointer());
                d.body = rb;
                d.owner = rb->transform();
                d.group = PhysicsWorldImpl::GroupOf(rb);
                d.dynamic = !rb->IsKinematic();
                d.empty = !PhysicsWorldImpl::HasSolids(rb);
                break;
            }
            case kColliderObject: {
                auto* c = static_cast<const Collider*>(o->getUserPointer());
                d.body = c->AttachedRigidbody();
                d.trigger = c->IsTrigger();
                d.group = PhysicsWorldImpl::GroupOf(c);
                d.owner = c->transform();
                if (PhysicsWorldImpl::IsController(c)) d.controller = d.owner;
                break;
            }
            default:
                d.query = true;
        }
        return d;
    }
};

// A pair that pushes nothing (a trigger is in it, or neither side is dynamic) is only worked out for its
// contact events: while no component on either side takes them, Bullet leaves it alone. The flags are
// refreshed before each step.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (o0->getUserIndex2() == 0 && o1->getUserIndex2() == 0 && !dispatcher.needsResponse(o0, o1)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

class DebugDrawer final : public btIDebugDraw {
public:
    explicit DebugDrawer(const DebugLineSink& sink) : _sink(sink) {}
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override {
        if (_sink) _sink(FromBt(from), FromBt(to), Color(color.x(), color.y(), color.z(), 1));
    }
    void drawContactPoint(const btVector3& p, const btVector3& normal, btScalar, int,
                          const btVector3& color) override {
        drawLine(p, p + normal * 0.2f, color);
    }
    void reportErrorWarning(const char* text) override { Log::Warning("Physics: {0}", text); }
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { _mode = mode; }
    int getDebugMode() const override { return _mode; }

private:
    const DebugLineSink& _sink;
    int _mode = DBG_DrawWireframe | DBG_DrawConstraints | DBG_DrawConstraintLimits | DBG_DrawContactPoints;
};

Vector3 AbsScale(const Transform* t) {
    Vector3 s = t->LossyScale();
    return Vector3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
}

bool Near(const Vector3& a, const Vector3& b) {
    return glm::all(glm::lessThan(glm::abs(a - b), Vector3(1e-6f)));
}

// Unity-style drag (v /= 1 + drag * dt) as Bullet's damping ((1 - d)^dt).
float DampingFor(float drag, float step) {
    if (drag <= 0 || step <= 0) return 0;
    return std::clamp(1.0f - std::pow(1.0f + drag * step, -1.0f / step), 0.0f, 1.0f);
}

template <class T>
void EraseValue(std::vector<T*>& v, const T* x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

}  // namespace

// ======================================================================= construction

PhysicsWorldImpl::PhysicsWorldImpl(PhysicsWorld& o, PhysicsSettings s)
    : owner(o), runtime(Runtime::Current()), settings(std::move(s)) {
    std::vector<std::string> faults;
    settings.Check(faults);
    if (!faults.empty()) {
        Log::Error("PhysicsSettings: {0}; using the defaults", faults.front());
        settings = PhysicsSettings{};
    }
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    dispatcher->setNearCallback(NearCallback);
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      config.get());
    // Only awake objects get their bounds refreshed each step: whatever else is moved (a static or
    // trigger collider, a sleeping body woken by its move) is refreshed where it is moved.
    world->setForceUpdateAllAabbs(false);
    filter = std::make_unique<PairFilter>();
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    debugDrawer = std::make_unique<DebugDrawer>(sink);
    world->setDebugDrawer(debugDrawer.get());
    world->setGravity(ToBt(math::IsFinite(settings.gravity) ? settings.gravity : Vector3(0, -9.81f, 0)));
    world->getSolverInfo().m_numIterations = std::max(1, settings.solverIterations);
    RefreshRows();
}

void PhysicsWorldImpl::RefreshRows() {
    ++epoch;
    for (int i = 0; i < 32; ++i)
        rowMasks[static_cast<size_t>(i)] = settings.RowMask(i);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    if (debugSource >= 0) DebugLines::RemoveSource(debugSource);
    for (Joint* j : joints) {
        DestroyJoint(j);
        j->_world = nullptr;
    }
    for (Collider* c : colliders) {
        DestroyColliderObject(c);
        c->_world = nullptr;
        c->_body = nullptr;
    }
    for (Rigidbody* rb : bodies) {
        DestroyBody(rb);
        rb->_world = nullptr;
    }
    for (Collider* c : colliders) {
        delete c->_shape;
        c->_shape = nullptr;
        c->_shapeDirty = true;
    }
    for (btCollisionShape* s : graveyard)
        delete s;
    world.reset();  // before the filter and drawer it points at
}

// ======================================================================= registration

void PhysicsWorldImpl::AddCollider(Collider* c) {
    c->_world = &owner;
    c->_body = nullptr;
    c->_syncedVersion = ~uint64_t(0);
    colliders.push_back(c);
    MarkAttachments();
    MarkCollider(c);
}

void PhysicsWorldImpl::RemoveCollider(Collider* c) {
    ++epoch;
    if (delivering) removedWhileDelivering.push_back(c->InstanceId());
    ForgetPairsOf(c);
    DestroyColliderObject(c);
    if (Rigidbody* rb = c->_body) {
        EraseValue(rb->_attached, c);
        if (std::find(rb->_colliders.begin(), rb->_colliders.end(), c) != rb->_colliders.end()) {
            // The body still holds the shape until it is rebuilt at the next flush.
            MarkBody(rb);
            std::replace(rb->_colliders.begin(), rb->_colliders.end(), c, static_cast<Collider*>(nullptr));
            if (c->_shape) graveyard.push_back(c->_shape);
            c->_shape = nullptr;
        }
    }
    delete c->_shape;
    c->_shape = nullptr;
    c->_shapeDirty = true;
    c->_body = nullptr;
    c->_childIndex = -1;
    EraseValue(colliders, c);
    EraseValue(pendingColliders, c);
    c->_pending = false;
    c->_world = nullptr;
}

void PhysicsWorldImpl::AddBody(Rigidbody* rb) {
    rb->_world = &owner;
    rb->_order = nextOrder++;
    bodies.push_back(rb);
    orderDirty = true;
    MarkAttachments();
    MarkBody(rb);
}

void PhysicsWorldImpl::RemoveBody(Rigidbody* rb) {
    ++epoch;
    // Joints on either side let go first: Bullet must not step a constraint on a missing body.
    for (Joint* j : joints)
        if (j->_builtOwn == rb || j->_builtConnected == rb) {
            DestroyJoint(j);
            MarkJoint(j);
        }
    if (rb->_rb) {
        rb->_velocity = FromBt(rb->_rb->getLinearVelocity());
        rb->_angularVelocity = FromBt(rb->_rb->getAngularVelocity());
    }
    DestroyBody(rb);
    for (Collider* c : rb->_attached) {
        c->_body = nullptr;
        c->_childIndex = -1;
        MarkCollider(c);
    }
    rb->_attached.clear();
    rb->_colliders.clear();
    EraseValue(bodies, rb);
    EraseValue(pendingBodies, rb);
    rb->_pending = false;
    rb->_world = nullptr;
    MarkAttachments();
}

void PhysicsWorldImpl::AddJoint(Joint* j) {
    j->_world = &owner;
    joints.push_back(j);
    MarkJoint(j);
}

void PhysicsWorldImpl::RemoveJoint(Joint* j) {
    DestroyJoint(j);
    EraseValue(joints, j);
    j->_world = nullptr;
}

void PhysicsWorldImpl::MarkCollider(Collider* c) {
    dirty = true;
    // Only solids change what a sweep can meet; triggers come and go all the time (struck enemies).
    if (!c->_isTrigger || c->_solidBuilt) ++epoch;
    if (!c->_pending) {
        c->_pending = true;
        pendingColliders.push_back(c);
    }
}

void PhysicsWorldImpl::MarkBody(Rigidbody* rb) {
    dirty = true;
    if (!rb->_colliders.empty() || std::any_of(rb->_attached.begin(), rb->_attached.end(),
                                               [](const Collider* c) { return !c->_isTrigger; }))
        ++epoch;
    if (!rb->_pending) {
        rb->_pending = true;
        pendingBodies.push_back(rb);
    }
}

void PhysicsWorldImpl::MarkJoint(Joint* j) {
    dirty = jointsDirty = true;
    j->_dirty = true;
}

// ======================================================================= building

void PhysicsWorldImpl::Reattach() {
    attachDirty = false;
    for (Collider* c : colliders) {
        Rigidbody* nb = nullptr;
        if (!c->StandsAlone())
            for (const GameObject* g = c->gameObject(); g && !nb; g = g->ParentObject())
                for (const auto& comp : g->Components())
                    if (auto* rb = dynamic_cast<Rigidbody*>(comp.get());
                        rb && rb->_world == &owner && !rb->IsDestroying()) {
                        nb = rb;
                        break;
                    }
        if (nb == c->_body) continue;
        if (Rigidbody* old = c->_body) {
            EraseValue(old->_attached, c);
            MarkBody(old);
        }
        c->_body = nb;
        c->_childIndex = -1;
        if (nb) {
            nb->_attached.push_back(c);
            MarkBody(nb);
        }
        MarkCollider(c);
    }
}

void PhysicsWorldImpl::BuildColliderShape(Collider* c) {
    const Vector3 scale = AbsScale(c->transform());
    if (c->_shape && !c->_shapeDirty && Near(scale, c->_shapeScale)) return;
    if (c->_shape) {
        if (c->_body) {
            graveyard.push_back(c->_shape);  // the body may still use it
        } else {
            delete c->_shape;
        }
    }
    c->_shape = nullptr;
    c->_shapeDirty = false;
    c->_shapeScale = scale;
    std::string fault;
    if (!math::IsFinite(c->_center)) fault = "center must be finite";
    if (fault.empty()) c->_shape = c->CreateShape(scale, fault);
    if (!c->_shape) {
        Log::Error("{0} on '{1}': {2}; the collider is left out of the physics world", c->TypeName(),
                   c->gameObject()->Name(), fault.empty() ? "its shape is degenerate" : fault);
    }
    if (c->_body) MarkBody(c->_body);
}

void PhysicsWorldImpl::DestroyColliderObject(Collider* c) {
    if (!c->_object) return;
    world->removeCollisionObject(c->_object);
    delete c->_object;
    c->_object = nullptr;
}

void PhysicsWorldImpl::BuildColliderObject(Collider* c) {
    DestroyColliderObject(c);
    c->_layerBuilt = c->gameObject()->Layer();  // contact filtering reads it
    const bool own = c->_isTrigger || !c->_body;
    if (own) c->_solidBuilt = !c->_isTrigger && c->_shape;  // a body's solids are set when it is built
    if (!own || !c->_shape) return;
    c->_group = CollisionGroup::GroupOf(c->gameObject());
    auto* o = new btCollisionObject();
    o->setCollisionShape(c->_shape);
    Vector3 p;
    Quaternion q;
    c->WorldPose(p, q);
    o->setWorldTransform(ToBt(p, q));
    o->setInterpolationWorldTransform(o->getWorldTransform());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c->_isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    // Triggers stay awake so they pair with static colliders too; static solids sleep as Bullet's own
    // static bodies do, so bodies asleep on them cost nothing.
    o->forceActivationState(c->_isTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    o->setFriction(std::sqrt(std::max(0.0f, c->_friction)));
    o->setRestitution(std::sqrt(std::clamp(c->_bounciness, 0.0f, 1.0f)));
    o->setUserPointer(c);
    o->setUserIndex(kColliderObject);
    const int layer = c->gameObject()->Layer();
    world->addCollisionObject(o, GroupOf(layer), MaskOf(layer));
    c->_object = o;
    c->_layerBuilt = layer;
    c->_syncedVersion = c->transform()->Version();
}

void PhysicsWorldImpl::DestroyBody(Rigidbody* rb) {
    if (rb->_rb) {
        world->removeRigidBody(rb->_rb);
        delete rb->_rb;
        rb->_rb = nullptr;
    }
    delete rb->_compound;
    rb->_compound = nullptr;
}

void PhysicsWorldImpl::BuildBody(Rigidbody* rb) {
    Transform* t = rb->transform();
    rb->_group = CollisionGroup::GroupOf(rb->gameObject());
    const Vector3 bodyPos = t->Position();
    const Quaternion bodyRot = t->Rotation();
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
        c->_childIndex = -1;
        c->_solidBuilt = !c->_isTrigger && c->_shape;
    }
    if (solids.size() == 1) {
        Vector3 p;
        Quaternion q;
        solids[0]->WorldPose(p, q);
        btTransform local = invBody * ToBt(p, q);
        if (local.getOrigin().length2() < 1e-12f &&
            std::fabs(std::fabs(local.getRotation().w()) - 1) < 1e-6f) {
            shape = solids[0]->_shape;
            solids[0]->_childIndex = 0;
        }
    }
    if (!shape && !solids.empty()) {
        auto* compound = new btCompoundShape(false, static_cast<int>(solids.size()));
        for (size_t i = 0; i < solids.size(); ++i) {
            Vector3 p;
            Quaternion q;
            solids[i]->WorldPose(p, q);
            compound->addChildShape(invBody * ToBt(p, q), solids[i]->_shape);
            solids[i]->_childIndex = static_cast<int>(i);
        }
        rb->_compound = compound;
        shape = compound;
    }
    if (!shape) {
        rb->_compound = new btEmptyShape();
        shape = rb->_compound;
    }

    float mass = rb->_mass;
    if (!std::isfinite(mass) || mass <= 0) {
        Log::Error("Rigidbody on '{0}': mass must be greater than 0 (got {1}); using 1",
                   rb->gameObject()->Name(), mass);
        mass = rb->_mass = 1;
    }
    btVector3 inertia(0, 0, 0);
    if (!solids.empty()) {
        shape->calculateLocalInertia(mass, inertia);
    } else {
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
            rb->_rb->setWorldTransform(bodyPose);
            rb->_rb->setInterpolationWorldTransform(bodyPose);
        }
    }
    delete oldCompound;
    btRigidBody* b = rb->_rb;
    if (fresh) {
        b->setWorldTransform(bodyPose);
        b->setInterpolationWorldTransform(bodyPose);
    }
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
        b->forceActivationState(ACTIVE_TAG);
        b->setDeactivationTime(0);
    }
    b->setCollisionFlags(flags);
    b->updateInertiaTensor();
    int bflags = b->getFlags();
    if (rb->_useGravity) {
        bflags &= ~BT_DISABLE_WORLD_GRAVITY;
    } else {
        bflags |= BT_DISABLE_WORLD_GRAVITY;
    }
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
    b->setFriction(std::sqrt(std::max(0.0f, first ? first->_friction : 0.6f)));
    b->setRestitution(std::sqrt(std::clamp(first ? first->_bounciness : 0.0f, 0.0f, 1.0f)));
    rb->_dampingStep = -1;
    ApplyCcd(rb);
    const int layer = rb->gameObject()->Layer();
    world->addRigidBody(b, GroupOf(layer), MaskOf(layer));
    if (!rb->_useGravity) b->setGravity(btVector3(0, 0, 0));
    rb->_writtenVersion = t->Version();
    rb->_builtScale = AbsScale(t);
    // Triggers on this body are objects of their own; they follow it.
    for (Collider* c : rb->_attached)
        if (c->_isTrigger) MarkCollider(c);
}

void PhysicsWorldImpl::ApplyCcd(Rigidbody* rb) {
    btRigidBody* b = rb->_rb;
    if (rb->_collisionDetection == CollisionDetectionMode::Discrete || rb->_isKinematic) {
        b->setCcdMotionThreshold(0);
        b->setCcdSweptSphereRadius(0);
        return;
    }
    btVector3 mn, mx;
    b->getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
    const btVector3 half = (mx - mn) * 0.5f;
    const float smallest = std::max(0.01f, std::min({half.x(), half.y(), half.z()}));
    // Moving less than its own half thickness in a step, a body cannot pass through anything, so the
    // sweeps start above that (about a quarter fewer bodies in a fight than at half of it).
    b->setCcdMotionThreshold(smallest);
    b->setCcdSweptSphereRadius(smallest * 0.8f);
}

void PhysicsWorldImpl::UpdateDamping(Rigidbody* rb, float step) {
    if (rb->_dampingStep == step) return;
    rb->_dampingStep = step;
    rb->_rb->setDamping(DampingFor(rb->_drag, step), DampingFor(rb->_angularDrag, step));
}

void PhysicsWorldImpl::DestroyJoint(Joint* j) {
    if (j->_constraint) {
        world->removeConstraint(j->_constraint);
        delete j->_constraint;
        j->_constraint = nullptr;
    }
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

namespace {
// A rotation whose first column is `x` and second is as close to `y` as possible.
btMatrix3x3 BasisFrom(btVector3 x, btVector3 y) {
    if (x.length2() < 1e-12f) x = btVector3(1, 0, 0);
    x.normalize();
    y = y - x * x.dot(y);
    if (y.length2() < 1e-10f) {
        btVector3 z;
        btPlaneSpace1(x, y, z);
    }
    y.normalize();
    btVector3 z = x.cross(y);
    return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}
}  // namespace

void PhysicsWorldImpl::BuildJoint(Joint* j) {
    DestroyJoint(j);
    j->_dirty = false;
    Rigidbody* own = j->gameObject()->GetComponent<Rigidbody>();
    if (!own || own->_world != &owner || !own->_rb) {
        if (!own && !j->_loggedNoBody) {
            j->_loggedNoBody = true;
            Log::Error("{0} on '{1}' needs a Rigidbody on the same object", j->TypeName(),
                       j->gameObject()->Name());
        }
        return;
    }
    if (j->_connectedBody.IsDestroyed()) return;  // its other object is gone: so is the joint
    Rigidbody* other = j->_connectedBody.Get();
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
    btTransform poseB = other ? currentPose(other) : btTransform::getIdentity();
    if (j->_autoConfigureConnectedAnchor) {
        j->_connectedAnchor = other ? other->transform()->InverseTransformPoint(worldAnchor) : worldAnchor;
        j->_pivotB = FromBt(poseB.inverse() * ToBt(worldAnchor));
    } else {
        const Vector3 worldConnected =
            other ? other->transform()->TransformPoint(j->_connectedAnchor) : j->_connectedAnchor;
        j->_pivotB = FromBt(poseB.inverse() * ToBt(worldConnected));
    }
    j->_builtOwn = own;
    j->_builtConnected = other;
    j->_acting = true;

    btRigidBody& rbB = other ? *other->_rb : btTypedConstraint::getFixedBody();
    // Frames: own frame at the anchor; the connected frame matches it in the pose the joint is built in.
    auto frames = [&](const btMatrix3x3& basisA, btTransform& fa, btTransform& fb) {
        fa = btTransform(basisA, ToBt(j->_pivotA));
        const btMatrix3x3 basisWorld = poseA.getBasis() * basisA;
        fb = btTransform(poseB.getBasis().transpose() * basisWorld, ToBt(j->_pivotB));
    };
    btTypedConstraint* c = nullptr;
    if (auto* h = dynamic_cast<HingeJoint*>(j)) {
        // Bullet hinges turn about the frame's z axis.
        btVector3 axis = ToBt(h->_axis);
        btVector3 x, y;
        btPlaneSpace1(axis.length2() > 1e-12f ? axis.normalized() : btVector3(1, 0, 0), x, y);
        btMatrix3x3 basis = BasisFrom(x, y);
        btTransform fa, fb;
        frames(basis, fa, fb);
        auto* hinge = new btHingeConstraint(*own->_rb, rbB, fa, fb, false);
        if (h->_useLimits) hinge->setLimit(h->_limits.min * math::Deg2Rad, h->_limits.max * math::Deg2Rad);
        c = hinge;
    } else if (auto* cj = dynamic_cast<CharacterJoint*>(j)) {
        btTransform fa, fb;
        frames(BasisFrom(ToBt(cj->_axis), ToBt(cj->_swingAxis)), fa, fb);
        auto* d = new btGeneric6DofSpring2Constraint(*own->_rb, rbB, fa, fb, RO_XYZ);
        d->setLinearLowerLimit(btVector3(0, 0, 0));
        d->setLinearUpperLimit(btVector3(0, 0, 0));
        const float s1 = std::clamp(cj->_swing1Limit, 0.0f, 89.0f) * math::Deg2Rad;
        const float s2 = std::clamp(cj->_swing2Limit, 0.0f, 177.0f) * math::Deg2Rad;
        d->setAngularLowerLimit(btVector3(cj->_lowTwistLimit * math::Deg2Rad, -s1, -s2));
        d->setAngularUpperLimit(btVector3(cj->_highTwistLimit * math::Deg2Rad, s1, s2));
        c = d;
    }
    if (c) {
        world->addConstraint(c, !j->_enableCollision && other != nullptr);
        j->_constraint = c;
    } else if (!j->_enableCollision && other) {
        own->_rb->setIgnoreCollisionCheck(other->_rb, true);
        if (auto* proxy = own->_rb->getBroadphaseHandle())
            broadphase->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher.get());
        j->_ignoring = true;
    }
    own->_rb->activate(true);
    if (other && !other->_isKinematic) other->_rb->activate(true);
}

void PhysicsWorldImpl::SortBodies() {
    orderDirty = false;
    for (Rigidbody* rb : bodies) {
        int depth = 0;
        for (const Transform* t = rb->transform()->Parent(); t; t = t->Parent())
            ++depth;
        rb->_depth = depth;
    }
    std::stable_sort(bodies.begin(), bodies.end(), [](const Rigidbody* a, const Rigidbody* b) {
        return a->_depth != b->_depth ? a->_depth < b->_depth : a->_order < b->_order;
    });
}

void PhysicsWorldImpl::Flush() {
    if (!dirty) return;
    dirty = false;
    listenersStale = true;  // built objects start unmarked
    if (attachDirty) Reattach();
    // Shapes first (they may mark bodies), then bodies, then the objects of their triggers.
    for (size_t i = 0; i < pendingColliders.size(); ++i)
        BuildColliderShape(pendingColliders[i]);
    auto bodiesNow = std::move(pendingBodies);
    pendingBodies.clear();
    for (Rigidbody* rb : bodiesNow) {
        rb->_pending = false;
        BuildBody(rb);
    }
    auto collidersNow = std::move(pendingColliders);
    pendingColliders.clear();
    for (Collider* c : collidersNow) {
        c->_pending = false;
        BuildColliderObject(c);
    }
    for (btCollisionShape* s : graveyard)
        delete s;
    graveyard.clear();
    if (orderDirty) SortBodies();
    if (jointsDirty) {
        jointsDirty = false;
        for (Joint* j : joints)
            if (j->_dirty) BuildJoint(j);
    }
    if (dirty) Flush();  // a build marked something more (a trigger of a rebuilt body)
}

// ======================================================================= stepping

namespace {
// Steps a kinematic body, a trigger riding one or a static solid stays unmoved before it sleeps.
constexpr int kStillStepsToSleep = 2;
}  // namespace

void PhysicsWorldImpl::SyncBeforeStep(float step) {
    for (Rigidbody* rb : bodies) {
        btRigidBody* b = rb->_rb;
        if (!b) continue;
        Transform* t = rb->transform();
        if (rb->_isKinematic) {
            const uint64_t v = t->Version();
            if (v != rb->_writtenVersion) {
                rb->_writtenVersion = v;
                b->setWorldTransform(ToBt(t->Position(), t->Rotation()));
                rb->_stillSteps = 0;
                if (!b->isActive()) b->forceActivationState(DISABLE_DEACTIVATION);
            } else if (rb->_stillSteps < kStillStepsToSleep && ++rb->_stillSteps == kStillStepsToSleep) {
                // A kinematic body left where it is (an enemy posed off the screen) sleeps: it stops
                // costing a bounds update and its pairs with sleeping or static objects are skipped.
                b->forceActivationState(ISLAND_SLEEPING);
            }
            continue;
        }
        UpdateDamping(rb, step);
        rb->_stepStartVelocity = FromBt(b->getLinearVelocity());
        if (t->Version() != rb->_writtenVersion) {
            // Moved by game code: the body is placed there, keeping its velocity.
            const btTransform pose = ToBt(t->Position(), t->Rotation());
            b->setWorldTransform(pose);
            b->setInterpolationWorldTransform(pose);
            b->activate(true);
            rb->_writtenVersion = t->Version();
        }
        if (rb->_interpolation == RigidbodyInterpolation::Interpolate) {
            rb->_previousPosition = FromBt(b->getWorldTransform().getOrigin());
            rb->_previousRotation = FromBt(b->getWorldTransform().getRotation());
        }
    }
    for (Collider* c : colliders) {
        btCollisionObject* o = c->_object;
        if (!o) continue;
        const uint64_t v = c->transform()->Version();
        // A trigger riding a kinematic body, and a static solid, sleep while they stay where they are
        // and wake when game code moves them, so that what they are moved into (asleep itself, or
        // static) still meets them. Other triggers stay awake throughout.
        const bool sleeps = c->_isTrigger ? c->_body && c->_body->_isKinematic : !c->_body;
        if (v == c->_syncedVersion) {
            if (sleeps && c->_stillSteps < kStillStepsToSleep && ++c->_stillSteps == kStillStepsToSleep)
                o->forceActivationState(ISLAND_SLEEPING);
            continue;
        }
        c->_syncedVersion = v;
        c->_stillSteps = 0;
        if (sleeps && !o->isActive()) o->forceActivationState(DISABLE_DEACTIVATION);
        if (!Near(AbsScale(c->transform()), c->_shapeScale)) {
            c->_shapeDirty = true;
            MarkCollider(c);
            continue;
        }
        Vector3 p;
        Quaternion q;
        c->WorldPose(p, q);
        o->setWorldTransform(ToBt(p, q));
        // The step refreshes awake objects' bounds itself (triggers are always awake).
        if (!o->isActive()) world->updateSingleAabb(o);
    }
}

void PhysicsWorldImpl::ApplySprings(float step) {
    for (Joint* j : joints) {
        if (!j->_acting || j->_constraint) continue;
        auto* s = static_cast<SpringJoint*>(j);
        btRigidBody* a = j->_builtOwn->_rb;
        btRigidBody* b = j->_builtConnected ? j->_builtConnected->_rb : nullptr;
        const btVector3 pa = a->getWorldTransform() * ToBt(j->_pivotA);
        const btVector3 pb = b ? b->getWorldTransform() * ToBt(j->_pivotB) : ToBt(j->_pivotB);
        const btVector3 delta = pb - pa;
        const float d = delta.length();
        s->_currentDistance = d;
        const float lo = std::max(0.0f, s->_minDistance);
        const float hi = std::max(lo, s->_maxDistance);
        float stretch = 0;
        if (d > hi) {
            stretch = d - hi;
        } else if (d < lo) {
            stretch = d - lo;
        } else {
            continue;  // inside the range the spring is slack
        }
        if (d < 1e-6f) continue;  // no direction to push along
        const btVector3 n = delta / d;
        const float invA = a->getInvMass();
        const float invB = b ? b->getInvMass() : 0;
        const float inv = invA + invB;
        if (inv <= 0) continue;
        const btVector3 va = a->getVelocityInLocalPoint(pa - a->getCenterOfMassPosition());
        const btVector3 vb =
            b ? b->getVelocityInLocalPoint(pb - b->getCenterOfMassPosition()) : btVector3(0, 0, 0);
        const float closing = (vb - va).dot(n);
        const float k = std::max(0.0f, s->_spring), c = std::max(0.0f, s->_damper);
        // Implicit in the spring and damper, so stiff springs stay stable at any step length.
        const float impulse =
            (k * stretch + c * closing) * step / (1 + step * c * inv + step * step * k * inv);
        if (invA > 0) {
            a->activate(true);
            a->applyImpulse(n * impulse, pa - a->getCenterOfMassPosition());
        }
        if (b && invB > 0) {
            b->activate(true);
            b->applyImpulse(-n * impulse, pb - b->getCenterOfMassPosition());
        }
    }
}

void PhysicsWorldImpl::WriteBack() {
    for (Rigidbody* rb : bodies) {
        btRigidBody* b = rb->_rb;
        if (!b || rb->_isKinematic) continue;
        Transform* t = rb->transform();
        if (!b->isActive() && t->Version() == rb->_writtenVersion) continue;
        const btTransform& pose = b->getWorldTransform();
        const Vector3 p = FromBt(pose.getOrigin());
        const Quaternion q = FromBt(pose.getRotation());
        t->SetPositionAndRotation(p, q);
        rb->_writtenVersion = t->Version();
        rb->_showingInterpolated = false;
    }
}

void PhysicsWorldImpl::Step(float step) {
    if (!(step > 0) || !std::isfinite(step)) return;
    Flush();
    // Joints whose connected body went away since the last step are rebuilt (or dropped).
    // Joints still waiting for their bodies try again. (An acting joint whose body goes away is taken
    // down by RemoveBody; a new connected body marks the joint itself.)
    for (Joint* j : joints)
        if (!j->_acting) MarkJoint(j);
    SyncBeforeStep(step);
    Flush();
    MarkListeners();  // for the pairs Bullet may leave alone in this step
    ApplySprings(step);
    const auto bulletStart = std::chrono::steady_clock::now();
    world->stepSimulation(step, 0, step);
    times.bulletSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - bulletStart).count();
    WriteBack();
    ProcessContacts();
}

// ======================================================================= contacts

Collider* PhysicsWorldImpl::ColliderOf(const btCollisionObject* o, int childIndex) const {
    switch (o->getUserIndex()) {
        case kColliderObject:
            return static_cast<Collider*>(o->getUserPointer());
        case kBodyObject: {
            auto* rb = static_cast<Rigidbody*>(o->getUserPointer());
            const auto& list = rb->_colliders;
            if (list.empty()) return nullptr;
            if (childIndex >= 0 && static_cast<size_t>(childIndex) < list.size())
                return list[static_cast<size_t>(childIndex)];
            return list[0];
        }
        default:
            return nullptr;
    }
}

void PhysicsWorldImpl::ForgetPairsOf(const Collider* c) {
    std::erase_if(previous, [c](const Pair& p) { return p.a == c || p.b == c; });
}

namespace {
using Phase = PhysicsWorldImpl::Event::Phase;

// Registered colliders are alive (one destroyed while events run is in the removed list, checked first).
bool Gone(const Component* c) {
    return c->IsDestroying() || c->gameObject()->IsDestroying();
}
}  // namespace

// A dynamic body's velocity before the solver met the contact; a kinematic body's is its move.
static Vector3 ImpactVelocity(const Rigidbody* rb) {
    if (!rb || !rb->IsInWorld()) return Vector3(0);
    return rb->IsKinematic() ? rb->Velocity() : PhysicsWorldImpl::StepStartVelocity(rb);
}

namespace {
// A component takes contact events unless it says it doesn't or its registered type overrides none of
// the contact hooks (an unregistered type is taken at its word).
bool TakesContacts(const Component& c) {
    if (!c.ReceivesContacts()) return false;
    const TypeInfo* type = TypeRegistry::Instance().Find(std::type_index(typeid(c)));
    return !type || type->handlesContacts;
}

bool CarriesListener(const GameObject* go) {
    for (const auto& c : go->Components())
        if (TakesContacts(*c)) return true;
    return false;
}
}  // namespace

bool PhysicsWorldImpl::Listening(Collider* c) {
    const GameObject* go = c->gameObject();
    const GameObject* bodyObject = c->_body ? c->_body->gameObject() : nullptr;
    const uint32_t v = go->ComponentsVersion();
    const uint32_t bv = bodyObject ? bodyObject->ComponentsVersion() : 0;
    if (c->_listenBody != c->_body || c->_listenVersion != v || c->_listenBodyVersion != bv) {
        c->_listenBody = c->_body;
        c->_listenVersion = v;
        c->_listenBodyVersion = bv;
        c->_listening =
            CarriesListener(go) || (bodyObject && bodyObject != go && CarriesListener(bodyObject));
    }
    return c->_listening;
}

void PhysicsWorldImpl::MarkListeners() {
    // One flag on each Bullet object, so the manifold walk below drops pairs nobody hears of without
    // reaching into our side of either object. Redone only when objects were built or any object's
    // components changed.
    if (!listenersStale && markedComponentsVersion == GameObject::AnyComponentsVersion()) return;
    listenersStale = false;
    markedComponentsVersion = GameObject::AnyComponentsVersion();
    for (Rigidbody* rb : bodies) {
        if (!rb->_rb) continue;
        bool any = false;
        for (Collider* c : rb->_colliders)
            any |= Listening(c);
        rb->_rb->setUserIndex2(any ? 1 : 0);
    }
    for (Collider* c : colliders)
        if (c->_object) c->_object->setUserIndex2(Listening(c) ? 1 : 0);
}

void PhysicsWorldImpl::ProcessContacts() {
    current.clear();
    contactsA.clear();
    MarkListeners();
    const float offset = settings.contactOffset;
    auto layersMeet = [&](const Collider* c0, const Collider* c1) {
        const int l0 = c0->_layerBuilt & 31, l1 = c1->_layerBuilt & 31;
        return ((rowMasks[l0] >> l1) & 1u) && ((rowMasks[l1] >> l0) & 1u);
    };
    auto addPoint = [&](const btManifoldPoint& pt, Collider* a, Collider* b, bool swap) {
        // Bullet's normal points from body 1 toward body 0.
        const btVector3 normal = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
        ContactPoint cp;
        cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        cp.normal = FromBt(normal);
        cp.separation = pt.getDistance();
        cp.thisCollider = a;
        cp.otherCollider = b;
        contactsA.push_back(cp);
    };
    auto compound = [](const btCollisionObject* o) {
        return o->getUserIndex() == kBodyObject &&
               static_cast<const Rigidbody*>(o->getUserPointer())->_colliders.size() > 1;
    };
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if ((o0->getUserIndex2() | o1->getUserIndex2()) == 0) continue;
        if (!compound(o0) && !compound(o1)) {
            // One collider on each side: the whole manifold is one pair.
            Collider* c0 = ColliderOf(o0, -1);
            Collider* c1 = ColliderOf(o1, -1);
            if (!c0 || !c1 || c0 == c1 || !layersMeet(c0, c1)) continue;
            if (!Listening(c0) && !Listening(c1)) continue;  // nobody would hear of it
            const bool swap = c1->InstanceId() < c0->InstanceId();
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            const bool trigger = a->_isTrigger || b->_isTrigger;
            const int first = static_cast<int>(contactsA.size());
            int touching = 0;
            for (int k = 0; k < n; ++k) {
                const btManifoldPoint& pt = m->getContactPoint(k);
                if (pt.getDistance() > offset) continue;
                ++touching;
                if (!trigger) addPoint(pt, a, b, swap);
            }
            if (touching > 0)
                current.push_back(
                    Pair{a, b, a->InstanceId(), b->InstanceId(), trigger, first, trigger ? 0 : touching});
            continue;
        }
        // A compound body: each point names its child colliders.
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > offset) continue;
            Collider* c0 = ColliderOf(o0, pt.m_index0);
            Collider* c1 = ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || !layersMeet(c0, c1)) continue;
            if (!Listening(c0) && !Listening(c1)) continue;
            const bool swap = c1->InstanceId() < c0->InstanceId();
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            const bool trigger = a->_isTrigger || b->_isTrigger;
            current.push_back(Pair{a, b, a->InstanceId(), b->InstanceId(), trigger,
                                   static_cast<int>(contactsA.size()), trigger ? 0 : 1});
            if (!trigger) addPoint(pt, a, b, swap);
        }
    }
    auto less = [](const Pair& x, const Pair& y) { return x.ida != y.ida ? x.ida < y.ida : x.idb < y.idb; };
    // Instance ids fit 32 bits in any real run: one 64-bit key then orders the pairs the same way.
    bool smallIds = true;
    for (const Pair& p : current)
        smallIds &= (p.idb >> 32) == 0 && (p.ida >> 32) == 0;
    if (smallIds) {
        std::sort(current.begin(), current.end(), [](const Pair& x, const Pair& y) {
            return ((x.ida << 32) | x.idb) < ((y.ida << 32) | y.idb);
        });
    } else {
        std::sort(current.begin(), current.end(), less);
    }
    // Pairs met in several places (compound bodies) become one, their points side by side.
    bool repeated = false;
    for (size_t k = 1; k < current.size() && !repeated; ++k)
        repeated = current[k].ida == current[k - 1].ida && current[k].idb == current[k - 1].idb;
    if (repeated) {
        std::vector<Pair> merged;
        std::vector<ContactPoint> a2;
        for (size_t k = 0; k < current.size();) {
            Pair p = current[k];
            p.first = static_cast<int>(a2.size());
            p.count = 0;
            size_t e = k;
            for (; e < current.size() && current[e].ida == p.ida && current[e].idb == p.idb; ++e) {
                const Pair& q = current[e];
                for (int c = 0; c < q.count; ++c) {
                    a2.push_back(contactsA[static_cast<size_t>(q.first + c)]);
                }
                p.count += q.count;
            }
            merged.push_back(p);
            k = e;
        }
        current = std::move(merged);
        contactsA = std::move(a2);
    }

    // Diff against the previous step, then deliver in pair order.
    std::vector<Event>& events = eventScratch;
    events.clear();
    size_t i = 0, k = 0;
    while (i < current.size() || k < previous.size()) {
        if (k == previous.size() || (i < current.size() && less(current[i], previous[k]))) {
            events.push_back({Event::Enter, &current[i], current[i].trigger});
            ++i;
        } else if (i == current.size() || less(previous[k], current[i])) {
            events.push_back({Event::Exit, &previous[k], previous[k].trigger});
            ++k;
        } else {
            if (current[i].trigger == previous[k].trigger) {
                events.push_back({Event::Stay, &current[i], current[i].trigger});
            } else {  // the trigger flag flipped: one kind of contact ends, the other starts
                events.push_back({Event::Exit, &previous[k], previous[k].trigger});
                events.push_back({Event::Enter, &current[i], current[i].trigger});
            }
            ++i;
            ++k;
        }
    }

    delivering = true;
    removedWhileDelivering.clear();
    auto removed = [&](uint64_t id) {
        return !removedWhileDelivering.empty() &&
               std::find(removedWhileDelivering.begin(), removedWhileDelivering.end(), id) !=
                   removedWhileDelivering.end();
    };
    auto sendTo = [&](GameObject* go, const Component* skip0, const Component* skip1, uint64_t selfId,
                      Phase phase, bool trigger, Collider* other, uint64_t otherId, const Collision* col) {
        for (size_t n = 0; n < go->Components().size(); ++n) {
            Component* comp = go->Components()[n].get();
            if (comp == skip0 || comp == skip1 || !comp->ReceivesContacts() || comp->IsDestroying()) continue;
            auto call = [&] {
                if (trigger) {
                    if (phase == Phase::Enter)
                        comp->OnTriggerEnter(other);
                    else if (phase == Phase::Stay)
                        comp->OnTriggerStay(other);
                    else
                        comp->OnTriggerExit(other);
                } else {
                    if (phase == Phase::Enter)
                        comp->OnCollisionEnter(*col);
                    else if (phase == Phase::Stay)
                        comp->OnCollisionStay(*col);
                    else
                        comp->OnCollisionExit(*col);
                }
            };
            if (runtime) {
                runtime->Guard(comp, trigger ? "OnTrigger" : "OnCollision", call);
            } else {
                call();
            }
            // A handler may have destroyed either side: events for it stop at once.
            if (removed(selfId) || removed(otherId) || Gone(other) || go->IsDestroying()) return;
        }
    };
    auto side = [&](Collider* self, Collider* other, Phase phase, bool trigger, const ContactPoint* pts,
                    int count) {
        if (removed(self->InstanceId()) || removed(other->InstanceId()) || Gone(self) || Gone(other)) return;
        Collision col;
        if (!trigger) {
            col.collider = other;
            col.rigidbody = other->_body;
            col.gameObject = other->gameObject();
            col.transform = other->_body ? other->_body->transform() : other->transform();
            col.thisCollider = self;
            const Vector3 vs = ImpactVelocity(self->_body);
            const Vector3 vo = ImpactVelocity(other->_body);
            col.relativeVelocity = vo - vs;
            if (count > 0) col.contacts = std::span<const ContactPoint>(pts, static_cast<size_t>(count));
        }
        const uint64_t selfId = self->InstanceId(), otherId = other->InstanceId();
        GameObject* go = self->gameObject();
        Rigidbody* rb = self->_body;
        GameObject* bodyObject = rb ? rb->gameObject() : nullptr;
        sendTo(go, self, rb, selfId, phase, trigger, other, otherId, &col);
        if (bodyObject && bodyObject != go && !removed(selfId) && !removed(otherId) && !Gone(other) &&
            !Gone(self) && self->_body == rb && !bodyObject->IsDestroying())
            sendTo(bodyObject, rb, nullptr, selfId, phase, trigger, other, otherId, &col);
    };
    for (const Event& e : events) {
        const Pair& p = *e.pair;
        const bool exit = e.phase == Event::Exit;
        const ContactPoint* pa = exit || p.trigger ? nullptr : contactsA.data() + p.first;
        const int count = exit || p.trigger ? 0 : p.count;
        const ContactPoint* pb = nullptr;
        if (count > 0) {
            // The other side's view: normals reversed, colliders swapped.
            contactsB.resize(static_cast<size_t>(count));
            for (int c = 0; c < count; ++c) {
                ContactPoint cp = pa[c];
                cp.normal = -cp.normal;
                std::swap(cp.thisCollider, cp.otherCollider);
                contactsB[static_cast<size_t>(c)] = cp;
            }
            pb = contactsB.data();
        }
        side(p.a, p.b, e.phase, e.trigger, pa, count);
        side(p.b, p.a, e.phase, e.trigger, pb, count);
    }
    delivering = false;

    std::swap(previous, current);
    if (!removedWhileDelivering.empty()) {
        std::erase_if(previous, [&](const Pair& p) { return removed(p.ida) || removed(p.idb); });
        removedWhileDelivering.clear();
    }
}

// ======================================================================= queries

bool PhysicsWorldImpl::Accepts(const Collider* c, int layerMask, bool hitTriggers) const {
    if (!c || (!hitTriggers && c->_isTrigger)) return false;
    return (static_cast<uint32_t>(layerMask) >> (c->gameObject()->Layer() & 31)) & 1u;
}

bool PhysicsWorldImpl::AcceptsAnyOf(const Rigidbody* rb, int layerMask) const {
    for (const Collider* c : rb->_colliders)
        if (Accepts(c, layerMask, false)) return true;
    return false;
}

RaycastHit PhysicsWorldImpl::MakeHit(Collider* c, const btVector3& point, const btVector3& normal,
                                     float distance) const {
    RaycastHit h;
    h.point = FromBt(point);
    Vector3 n = FromBt(normal);
    const float len = glm::length(n);
    h.normal = len > 0 ? n / len : n;
    h.distance = distance;
    h.collider = c;
    h.rigidbody = c->_body;
    h.transform = c->_body ? c->_body->transform() : c->transform();
    return h;
}

namespace {
struct RayCallback final : btCollisionWorld::RayResultCallback {
    const PhysicsWorldImpl& w;
    int mask;
    bool triggers;
    bool all;
    btVector3 from, to;
    float length;
    std::vector<RaycastHit> hits;
    RayCallback(const PhysicsWorldImpl& world, int m, bool t, bool a, const btVector3& f, const btVector3& e)
        : w(world), mask(m), triggers(t), all(a), from(f), to(e), length((e - f).length()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == kColliderObject && !triggers &&
            static_cast<const Collider*>(o->getUserPointer())->IsTrigger())
            return false;
        if (o->getUserIndex() == kBodyObject)
            return w.AcceptsAnyOf(static_cast<const Rigidbody*>(o->getUserPointer()), mask);
        return o->getUserIndex() == kColliderObject;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = w.ColliderOf(r.m_collisionObject, child);
        if (!w.Accepts(c, mask, triggers)) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A surface facing along the ray is where the ray leaves a collider it started in: a ray from
        // inside a body does not see that body (a web fired from a limb pressed into a block would stick
        // to the block's far face), only what lies beyond it.
        if (normal.dot(to - from) > 0) return m_closestHitFraction;
        const btVector3 point = from.lerp(to, r.m_hitFraction);
        if (all) {
            for (RaycastHit& h : hits)
                if (h.collider == c) {
                    if (r.m_hitFraction * length < h.distance)
                        h = w.MakeHit(c, point, normal, r.m_hitFraction * length);
                    return m_closestHitFraction;
                }
            hits.push_back(w.MakeHit(c, point, normal, r.m_hitFraction * length));
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;
        }
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            hits.assign(1, w.MakeHit(c, point, normal, r.m_hitFraction * length));
        }
        return m_closestHitFraction;
    }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorldImpl& w;
    int mask;
    bool triggers;
    btVector3 from, to;
    float length;
    bool found = false;
    RaycastHit hit;
    SweepCallback(const PhysicsWorldImpl& world, int m, bool t, const btVector3& f, const btVector3& e)
        : w(world), mask(m), triggers(t), from(f), to(e), length((e - f).length()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == kColliderObject) {
            auto* c = static_cast<const Collider*>(o->getUserPointer());
            // Dropped here, before Bullet works out a time of impact for it.
            return w.Accepts(c, mask, triggers) && !Skip(c);
        }
        if (o->getUserIndex() == kBodyObject) {
            const auto* rb = static_cast<const Rigidbody*>(o->getUserPointer());
            return w.AcceptsAnyOf(rb, mask) && !SkipBody(rb);
        }
        return false;
    }
    virtual bool Skip(const Collider*) const { return false; }
    virtual bool SkipBody(const Rigidbody*) const { return false; }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = w.ColliderOf(r.m_hitCollisionObject, child);
        if (!w.Accepts(c, mask, triggers) || Skip(c)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Surfaces the sweep moves away from do not stop it.
        if (normal.dot(to - from) >= 0) return m_closestHitFraction;
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            found = true;
            hit = w.MakeHit(c, r.m_hitPointLocal, normal, r.m_hitFraction * length);
        }
        return m_closestHitFraction;
    }
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    const PhysicsWorldImpl& w;
    const btCollisionObject* probe;
    int mask;
    bool triggers;
    std::vector<Collider*> found;
    OverlapCallback(const PhysicsWorldImpl& world, const btCollisionObject* p, int m, bool t)
        : w(world), probe(p), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != probe && (o->getUserIndex() == kColliderObject || o->getUserIndex() == kBodyObject);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        const bool firstIsProbe = w0->getCollisionObject() == probe;
        const btCollisionObject* o = firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = w.ColliderOf(o, firstIsProbe ? index1 : index0);
        if (w.Accepts(c, mask, triggers) && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
};

bool PrepareRay(const Vector3& origin, const Vector3& direction, float maxDistance, btVector3& from,
                btVector3& to) {
    if (!math::IsFinite(origin) || !math::IsFinite(direction) || std::isnan(maxDistance) || maxDistance <= 0)
        return false;
    const float len = glm::length(direction);
    if (len < 1e-12f) return false;
    const float dist = std::min(maxDistance, 1e6f);
    from = ToBt(origin);
    to = ToBt(origin + direction / len * dist);
    return true;
}
}  // namespace

// ======================================================================= character controller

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

// ======================================================================= PhysicsWorld

PhysicsWorld::PhysicsWorld(PhysicsSettings settings)
    : _impl(std::make_unique<PhysicsWorldImpl>(*this, std::move(settings))) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Current() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->GetSubsystem<PhysicsWorld>() : nullptr;
}

PhysicsWorld& PhysicsWorld::Install(Runtime& runtime) {
    PhysicsSettings settings;
    if (ContentLibrary* library = ContentLibrary::Current()) {
        std::error_code ec;
        if (std::filesystem::exists(library->Root() / kSettingsPath, ec)) {
            if (Asset<PhysicsSettings> asset = library->LoadAsset<PhysicsSettings>(kSettingsPath))
                settings = *asset;
        }
    }
    PhysicsWorld& world = runtime.AddSubsystem<PhysicsWorld>(settings);
    world.SetDebugDrawSink(
        [](const Vector3& a, const Vector3& b, const Color& c) { DebugLines::Add(a, b, c); });
    world._impl->debugSource = DebugLines::AddSource([&world] { world.DrawDebug(); });
    return world;
}

const PhysicsSettings& PhysicsWorld::Settings() const {
    return _impl->settings;
}

void PhysicsWorld::SetSettings(const PhysicsSettings& settings) {
    std::vector<std::string> faults;
    settings.Check(faults);
    if (!faults.empty()) {
        Log::Error("PhysicsSettings refused: {0}", faults.front());
        return;
    }
    _impl->settings = settings;
    _impl->RefreshRows();
    _impl->world->getSolverInfo().m_numIterations = settings.solverIterations;
    SetGravity(settings.gravity);
    for (Rigidbody* rb : _impl->bodies)
        _impl->MarkBody(rb);
    for (Collider* c : _impl->colliders)
        _impl->MarkCollider(c);
}

Vector3 PhysicsWorld::Gravity() const {
    return _impl->settings.gravity;
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    if (!math::IsFinite(gravity)) {
        Log::Error("Physics: refused a non-finite gravity");
        return;
    }
    _impl->settings.gravity = gravity;
    _impl->world->setGravity(ToBt(gravity));
    for (Rigidbody* rb : _impl->bodies)
        if (rb->_rb && !rb->_isKinematic && rb->_useGravity) rb->_rb->activate(true);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (_impl->settings.LayersCollide(a, b) == !ignore) return;
    _impl->settings.IgnoreLayerCollision(a, b, ignore);
    _impl->RefreshRows();
    // Objects on those layers are filtered again at once.
    for (Rigidbody* rb : _impl->bodies) {
        const int l = rb->gameObject()->Layer();
        if (l == a || l == b) _impl->MarkBody(rb);
    }
    for (Collider* c : _impl->colliders) {
        const int l = c->gameObject()->Layer();
        if (l == a || l == b) _impl->MarkCollider(c);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return !_impl->settings.LayersCollide(a, b);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    btVector3 from, to;
    if (!PrepareRay(origin, direction, maxDistance, from, to)) return false;
    Flush();
    RayCallback cb(*_impl, layerMask, _impl->HitTriggers(triggers), false, from, to);
    _impl->world->rayTest(from, to, cb);
    if (cb.hits.empty()) return false;
    hit = cb.hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    btVector3 from, to;
    if (!PrepareRay(origin, direction, maxDistance, from, to)) return {};
    Flush();
    RayCallback cb(*_impl, layerMask, _impl->HitTriggers(triggers), true, from, to);
    _impl->world->rayTest(from, to, cb);
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return std::move(cb.hits);
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    btVector3 from, to;
    if (!std::isfinite(radius) || radius <= 0 || !PrepareRay(origin, direction, maxDistance, from, to))
        return false;
    Flush();
    btSphereShape sphere(radius);
    SweepCallback cb(*_impl, layerMask, _impl->HitTriggers(triggers), from, to);
    _impl->world->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                  btTransform(btQuaternion::getIdentity(), to), cb, 0);
    if (!cb.found) return false;
    hit = cb.hit;
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    if (!math::IsFinite(center) || !std::isfinite(radius) || radius < 0) return {};
    Flush();
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    probe.setUserIndex(kQueryObject);
    OverlapCallback cb(*_impl, &probe, layerMask, _impl->HitTriggers(triggers));
    _impl->world->contactTest(&probe, cb);
    return std::move(cb.found);
}

void PhysicsWorld::SetDebugDrawSink(DebugLineSink sink) {
    _impl->sink = std::move(sink);
}
void PhysicsWorld::SetDebugDrawEnabled(bool on) {
    _impl->debugEnabled = on;
}

void PhysicsWorld::DrawDebug() {
    if (!_impl->sink) return;
    Flush();
    _impl->world->debugDrawWorld();
}

void PhysicsWorld::Flush() {
    _impl->Flush();
}
int PhysicsWorld::BodyCount() const {
    return static_cast<int>(_impl->bodies.size());
}
int PhysicsWorld::ManifoldCount() const {
    return _impl->dispatcher->getNumManifolds();
}
int PhysicsWorld::ColliderCount() const {
    return static_cast<int>(_impl->colliders.size());
}

void PhysicsWorld::BeginFrame() {
    // Game code sees simulated poses: interpolated ones are only shown to the renderer.
    if (!_impl->showingPoses) return;
    _impl->showingPoses = false;
    auto& bodies = _impl->bodies;
    // Judged before anything is put back: restoring a parent moves its children, and those would
    // then look moved by game code, be re-placed at the next step and never sleep.
    for (Rigidbody* rb : bodies)
        rb->_showSynced = rb->_showSynced && rb->_rb && rb->transform()->Version() == rb->_shownVersion;
    for (Rigidbody* rb : bodies) {  // parents first
        if (!rb->_showingInterpolated) continue;
        rb->_showingInterpolated = false;
        if (!rb->_showSynced) continue;
        const btTransform& pose = rb->_rb->getWorldTransform();
        rb->transform()->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    }
    for (Rigidbody* rb : bodies) {
        if (rb->_showSynced) rb->_writtenVersion = rb->transform()->Version();
        rb->_showSynced = false;
    }
}

void PhysicsWorld::PhysicsStep(float stepLength) {
    const auto start = std::chrono::steady_clock::now();
    _impl->Step(stepLength);
    _impl->times.engineSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++_impl->times.steps;
}

const PhysicsWorld::StepTimes& PhysicsWorld::Times() const {
    return _impl->times;
}
void PhysicsWorld::ResetTimes() {
    _impl->times = {};
}

void PhysicsWorld::AfterLateUpdate() {
    const TimeState& time = _impl->runtime ? _impl->runtime->GetTime() : TimeState{};
    if (time.fixedDeltaTime <= 0) return;
    const float alpha =
        math::Clamp01(static_cast<float>((time.gameTime - time.fixedTime) / time.fixedDeltaTime));
    auto& bodies = _impl->bodies;
    auto interpolated = [](const Rigidbody* rb) {
        return rb->_interpolation == RigidbodyInterpolation::Interpolate && !rb->_isKinematic && rb->_rb;
    };
    if (std::none_of(bodies.begin(), bodies.end(), interpolated)) return;
    // Which bodies game code left alone is judged for all of them before any pose goes up: showing a
    // parent's pose moves its children.
    for (Rigidbody* rb : bodies)
        rb->_showSynced = rb->_rb && !rb->_isKinematic && rb->transform()->Version() == rb->_writtenVersion;
    for (Rigidbody* rb : bodies) {  // parents first, so each child's own pose is the one that stands
        if (!rb->_showSynced || !interpolated(rb)) continue;  // moved by game code: shown as it is
        if (!rb->_rb->isActive()) continue;                   // asleep: its last two poses are one
        const btTransform& pose = rb->_rb->getWorldTransform();
        const Vector3 p = glm::mix(rb->_previousPosition, FromBt(pose.getOrigin()), alpha);
        const Quaternion q = glm::slerp(rb->_previousRotation, FromBt(pose.getRotation()), alpha);
        rb->transform()->SetPositionAndRotation(p, q);
        rb->_showingInterpolated = true;
    }
    for (Rigidbody* rb : bodies)
        if (rb->_showSynced) rb->_shownVersion = rb->transform()->Version();
    _impl->showingPoses = true;
}

void PhysicsWorld::Render() {
    if (_impl->debugEnabled) DrawDebug();
}

// ======================================================================= Physics

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->RaycastAll(origin, direction, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}

Vector3 Physics::Gravity() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->Gravity() : PhysicsSettings{}.gravity;
}

void Physics::SetGravity(const Vector3& gravity) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->GetIgnoreLayerCollision(a, b) : false;
}

}  // namespace engine
