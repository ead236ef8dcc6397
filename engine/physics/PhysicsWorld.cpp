// The physics world's bookkeeping and its step: components registering and marking what changed,
// the build at each flush, the step itself (poses in, springs, Bullet, poses back, contacts) and the
// interpolated poses shown between steps.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "engine/content/ContentLibrary.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/DebugLines.h"

namespace engine {

using namespace physics_detail;

namespace {

// Which pairs the broadphase keeps: the layer matrix, never two parts of one body, and for two
// solid colliders at least one dynamic body. Triggers pair with anything.
struct PairFilter final : btOverlapFilterCallback {
    // The order of the tests carries meaning. The own-body and controller exclusions stand before
    // the trigger rule, so a trigger does not pair with the body it hangs on. The ragdoll group
    // stands after it, so a trigger still meets the parts of its own ragdoll.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Both sides must agree: a layer that is allowed in one direction but masked out in the
        // other gives no pair.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        Describe d0 = Of(o0), d1 = Of(o1);
        if (d0.empty || d1.empty) return false;
        if (d0.query || d1.query) return true;
        // Colliders without a body have a null body here, so the null test keeps two of them from
        // counting as parts of one body.
        if (d0.body && d0.body == d1.body) return false;
        // A character controller moves with the parts below it and its sweeps pass through them; it
        // does not touch them either (an enemy's probe would otherwise overlap its own body all along).
        if ((d0.controller && Below(d1.owner, d0.controller)) ||
            (d1.controller && Below(d0.owner, d1.controller)))
            return false;
        if (d0.trigger || d1.trigger) return true;
        if (d0.group && d0.group == d1.group) return false;  // parts of one ragdoll
        // Two solids that are both static or kinematic have nothing to push, so they are dropped
        // before any narrow-phase work.
        return d0.dynamic || d1.dynamic;
    }
    // One side of a pair as the filter sees it, filled in by Of. The defaults fit a static solid
    // that belongs to no body and no ragdoll.
    struct Describe {
        const Rigidbody* body = nullptr;
        bool trigger = false;
        bool dynamic = false;
        // Set for an object whose user index is neither body nor collider, such as the probe of
        // OverlapSphere; the other fields then keep their defaults.
        bool query = false;
        bool empty = false;                     // a body without solid colliders touches nothing
        uint64_t group = 0;                     // CollisionGroup
        const Transform* owner = nullptr;       // the body's or the collider's transform
        const Transform* controller = nullptr;  // set for a character controller
    };
    // Counts the root itself as below, and gives false for a null transform.
    static bool Below(const Transform* t, const Transform* root) {
        for (; t; t = t->Parent())
            if (t == root) return true;
        return false;
    }
    // Reads the user index and user pointer, so both must be set on a Bullet object before it is
    // added to the world: adding it can already run this filter.
    static Describe Of(const btCollisionObject* o) {
        Describe d;
        switch (o->getUserIndex()) {
            case kBodyObject: {
                auto* rb = static_cast<const Rigidbody*>(o->getUserPointer());
                d.body = rb;
                d.owner = rb->transform();
                d.group = PhysicsWorldImpl::GroupOf(rb);
                d.dynamic = !rb->IsKinematic();
                // Of the engine's own types, only a body can be empty: it is still simulated
                // without solids, but must not pair through the placeholder shape BuildBody gives
                // it.
                d.empty = !PhysicsWorldImpl::HasSolids(rb);
                break;
            }
            // A collider has a Bullet object of its own only as a trigger or without a body, so
            // dynamic stays false here even for a trigger riding a dynamic body.
            case kColliderObject: {
                auto* c = static_cast<const Collider*>(o->getUserPointer());
                // For a trigger this is the body it rides, which is what lets the filter recognise
                // a trigger and its own body as one.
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

// Passes Bullet's debug lines to the sink. It keeps a reference to the world's sink member, not a
// copy, so a sink set later through SetDebugDrawSink is picked up without a new drawer.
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
    // The sink must outlive this drawer; both belong to PhysicsWorldImpl.
    const DebugLineSink& _sink;
    int _mode = DBG_DrawWireframe | DBG_DrawConstraints | DBG_DrawConstraintLimits | DBG_DrawContactPoints;
};

// Keeps the order of the remaining entries, removes repeats too, and does nothing when the value
// is not in the list.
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
    dispatcher->setNearCallback(&PhysicsWorldImpl::NearCallback);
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

// Copies the layer matrix into one 32-bit mask per layer for ProcessContacts. Call it after a
// change to the matrix, or events keep following the old layers.
void PhysicsWorldImpl::RefreshRows() {
    // A new epoch makes each cached controller rest stale, since a changed matrix can change what
    // a controller stands on.
    ++epoch;
    for (int i = 0; i < 32; ++i)
        rowMasks[static_cast<size_t>(i)] = settings.RowMask(i);
}

// Takes things down in order of dependence: joints before the bodies they hold, Bullet objects and
// bodies before the shapes they use. Clearing the back pointers lets components that outlive the
// world see that they are in none.
PhysicsWorldImpl::~PhysicsWorldImpl() {
    // The debug source calls back into this world, so it is unregistered before anything it could
    // draw is gone.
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
    // A second pass over the colliders, because a body uses the shapes of its solids directly or
    // as compound children; the shapes can go only once the bodies are gone.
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
    // Registers the collider without touching Bullet. It has no body yet: Reattach looks for one
    // at the next flush, and the shape and object are built there as well.
    c->_world = &owner;
    c->_body = nullptr;
    // All bits set stands for a version not seen yet, so a collider that has not been built does
    // not look in step with its transform.
    c->_syncedVersion = ~uint64_t(0);
    colliders.push_back(c);
    MarkAttachments();
    MarkCollider(c);
}

void PhysicsWorldImpl::RemoveCollider(Collider* c) {
    ++epoch;
    // While contacts go out, its pairs are only marked: they are dropped once delivery is over.
    if (delivering) {
        removedWhileDelivering.push_back(c->InstanceId());
    } else {
        ForgetPairsOf(c);
    }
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

// Like a collider, a body is only registered and marked here. Colliders on its object or below it
// may now belong to it, so attachments are worked out again.
void PhysicsWorldImpl::AddBody(Rigidbody* rb) {
    rb->_world = &owner;
    // The registration number settles the order of bodies of equal depth in SortBodies, which
    // keeps it the same from run to run.
    rb->_order = nextOrder++;
    bodies.push_back(rb);
    orderDirty = true;
    MarkAttachments();
    MarkBody(rb);
}

// Afterwards the component stands alone: its colliders are free to find another body or become
// static, and its joints wait for it to come back.
void PhysicsWorldImpl::RemoveBody(Rigidbody* rb) {
    ++epoch;
    // Joints on either side let go first: Bullet must not step a constraint on a missing body.
    for (Joint* j : joints)
        if (j->_builtOwn == rb || j->_builtConnected == rb) {
            // The joint is marked again after it is taken down, so BuildJoint retries and connects
            // it if the body returns.
            DestroyJoint(j);
            MarkJoint(j);
        }
    if (rb->_rb) {
        // Read before the Bullet body is deleted and kept in the component, so a body added again
        // goes on with the speed it had.
        rb->_velocity = FromBt(rb->_rb->getLinearVelocity());
        rb->_angularVelocity = FromBt(rb->_rb->getAngularVelocity());
    }
    DestroyBody(rb);
    // These colliders have to be rebuilt: without a body higher up, a solid gets a static object
    // of its own.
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
    // A body further up the hierarchy may take over the colliders, which Reattach decides at the
    // next flush.
    MarkAttachments();
}

void PhysicsWorldImpl::AddJoint(Joint* j) {
    j->_world = &owner;
    joints.push_back(j);
    MarkJoint(j);
}

// No pending list has to be cleared, since Flush finds dirty joints by walking the joint list
// itself.
void PhysicsWorldImpl::RemoveJoint(Joint* j) {
    DestroyJoint(j);
    EraseValue(joints, j);
    j->_world = nullptr;
}

// Asks for a rebuild at the next flush and can be called repeatedly: the pending flag keeps the
// collider from entering the list twice.
void PhysicsWorldImpl::MarkCollider(Collider* c) {
    dirty = true;
    // Only solids change what a sweep can meet; triggers come and go all the time (struck enemies).
    if (!c->_isTrigger || c->_solidBuilt) ++epoch;
    if (!c->_pending) {
        c->_pending = true;
        pendingColliders.push_back(c);
    }
}

// Queues the body once for a rebuild. The epoch rises when solids are built into it or about to
// be: _colliders holds those of the last build, _attached those of the next, so losing the last
// solid counts as well.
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

// Joints have no pending list: the flag on the joint says which one, and jointsDirty tells Flush
// to look.
void PhysicsWorldImpl::MarkJoint(Joint* j) {
    dirty = jointsDirty = true;
    j->_dirty = true;
}

// ======================================================================= building

void PhysicsWorldImpl::Reattach() {
    // Gives each collider the nearest body found from its own object upward, and marks the
    // collider and both bodies when that changed. Flush runs it before any building, so these
    // marks are handled in the same flush.
    attachDirty = false;
    for (Collider* c : colliders) {
        Rigidbody* nb = nullptr;
        // A collider that stands alone keeps a null body even below a Rigidbody.
        if (!c->StandsAlone())
            for (const GameObject* g = c->gameObject(); g && !nb; g = g->ParentObject())
                for (const auto& comp : g->Components())
                    if (auto* rb = dynamic_cast<Rigidbody*>(comp.get());
                        rb && rb->_world == &owner && !rb->IsDestroying()) {
                        nb = rb;
                        break;
                    }
        // Without this test, each reattachment would rebuild every collider and body in the world.
        if (nb == c->_body) continue;
        if (Rigidbody* old = c->_body) {
            // The old body must be rebuilt as well, or it would go on colliding with a shape that
            // is no longer its own.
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

// Orders the bodies parents first by counting ancestors. Writing a parent's pose moves its
// children, so a child's own pose has to be written after it. WriteBack, BeginFrame and
// AfterLateUpdate all rely on this order.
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

// Brings Bullet up to date with the marked components. The order is fixed: shapes can mark bodies,
// bodies mark their triggers, and joints need finished bodies at both ends.
void PhysicsWorldImpl::Flush() {
    if (!dirty) return;
    // Cleared first, so that a mark set during the building is noticed at the end and starts
    // another round.
    dirty = false;
    listenersStale = true;  // built objects start unmarked
    // Runs before the pending lists are read, since it adds to them.
    if (attachDirty) Reattach();
    // Shapes first (they may mark bodies), then bodies, then the objects of their triggers.
    for (size_t i = 0; i < pendingColliders.size(); ++i)
        BuildColliderShape(pendingColliders[i]);
    // Moving the list out lets a body marked while others are built go into a fresh list for the
    // next round, instead of changing the list being walked.
    auto bodiesNow = std::move(pendingBodies);
    pendingBodies.clear();
    for (Rigidbody* rb : bodiesNow) {
        rb->_pending = false;
        BuildBody(rb);
    }
    // Taken after the bodies are built, so the triggers BuildBody marked are handled in this pass.
    auto collidersNow = std::move(pendingColliders);
    pendingColliders.clear();
    for (Collider* c : collidersNow) {
        c->_pending = false;
        BuildColliderObject(c);
    }
    // Bodies that used these shapes were marked when the shapes were put here, and have been
    // rebuilt above.
    for (btCollisionShape* s : graveyard)
        delete s;
    graveyard.clear();
    if (orderDirty) SortBodies();
    if (jointsDirty) {
        // Joints come last because BuildJoint reads the Bullet bodies of both sides. One whose
        // body is missing stays unbuilt.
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

// Carries what game code moved since the last step into Bullet. A transform version different from
// the stored one means the pose was not written by physics.
void PhysicsWorldImpl::SyncBeforeStep(float step) {
    for (Rigidbody* rb : bodies) {
        btRigidBody* b = rb->_rb;
        if (!b) continue;
        Transform* t = rb->transform();
        if (rb->_isKinematic) {
            const uint64_t v = t->Version();
            if (v != rb->_writtenVersion) {
                rb->_writtenVersion = v;
                // Only the world transform is set. Bullet derives a kinematic body's velocity from
                // the distance to its interpolation transform, and needs that velocity to push
                // what the body runs into.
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
        // Kept from before springs and solver act, because contact events report the speed of the
        // impact and not what is left after it.
        rb->_stepStartVelocity = FromBt(b->getLinearVelocity());
        if (t->Version() != rb->_writtenVersion) {
            // Moved by game code: the body is placed there, keeping its velocity.
            const btTransform pose = ToBt(t->Position(), t->Rotation());
            // Both transforms are set, unlike for a kinematic body: this is a jump to a new place,
            // not a movement with a speed.
            b->setWorldTransform(pose);
            b->setInterpolationWorldTransform(pose);
            b->activate(true);
            rb->_writtenVersion = t->Version();
        }
        // Recorded after a moved body is placed, so interpolation starts at the new place and does
        // not sweep across from the old one.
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
        // An unchanged version spares the pose work; such a collider is only counted towards
        // sleep.
        if (v == c->_syncedVersion) {
            if (sleeps && c->_stillSteps < kStillStepsToSleep && ++c->_stillSteps == kStillStepsToSleep)
                o->forceActivationState(ISLAND_SLEEPING);
            continue;
        }
        c->_syncedVersion = v;
        c->_stillSteps = 0;
        if (sleeps && !o->isActive()) o->forceActivationState(DISABLE_DEACTIVATION);
        // A changed scale needs a new shape, not just a new pose. The mark is handled by the
        // second Flush in Step, before Bullet runs.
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
    // Springs act through impulses of their own before the solver; the other kinds are constraints.
    for (Joint* j : joints)
        if (j->_acting && j->Kind() == JointKind::Spring) ApplySpring(static_cast<SpringJoint&>(*j), step);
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
        if ((!math::IsFinite(p) || !math::IsFinite(q)) && !rb->_reportedNonFinite) {
            // Bullet takes a body whose bounds overflow out of the simulation itself; anything else
            // that leaves a body without a pose is a fault the soak run must see, once per body.
            rb->_reportedNonFinite = true;
            Log::Error("Rigidbody on '{0}': the simulation gave a non-finite pose", rb->gameObject()->Name());
            EventLog::Record("NonFinitePose", {{"name", rb->gameObject()->Name()}});
        }
        t->SetPositionAndRotation(p, q);
        rb->_writtenVersion = t->Version();
        rb->_showingInterpolated = false;
    }
}

// Runs one complete simulation step. Sync comes before springs and Bullet, write-back before
// events, so that handlers already see the new poses.
void PhysicsWorldImpl::Step(float step) {
    // The negated comparison also refuses NaN; zero, negative and infinite lengths end here too.
    if (!(step > 0) || !std::isfinite(step)) return;
    Flush();
    // Joints whose connected body went away since the last step are rebuilt (or dropped).
    // Joints still waiting for their bodies try again. (An acting joint whose body goes away is taken
    // down by RemoveBody; a new connected body marks the joint itself.)
    for (Joint* j : joints)
        if (!j->_acting) MarkJoint(j);
    SyncBeforeStep(step);
    // Builds the joints marked above and the colliders whose scale change the sync found.
    Flush();
    MarkListeners();  // for the pairs Bullet may leave alone in this step
    // After the second flush, so springs use finished joints, and before Bullet, so their impulses
    // count in this step.
    ApplySprings(step);
    const auto bulletStart = std::chrono::steady_clock::now();
    // Zero substeps makes Bullet take one step of exactly the given length instead of dividing
    // time itself.
    world->stepSimulation(step, 0, step);
    times.bulletSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - bulletStart).count();
    WriteBack();
    ProcessContacts();
}

// ======================================================================= PhysicsWorld

PhysicsWorld::PhysicsWorld(PhysicsSettings settings)
    : _impl(std::make_unique<PhysicsWorldImpl>(*this, std::move(settings))) {}

// Defined here, where the implementation type is complete, because the unique pointer has to
// delete it.
PhysicsWorld::~PhysicsWorld() = default;

// Null while no runtime is current. The functions of Physics test for this and fall back to a
// neutral answer.
PhysicsWorld* PhysicsWorld::Current() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->GetSubsystem<PhysicsWorld>() : nullptr;
}

// Adds the world to a runtime with settings from the content library. With no library, no settings
// file or a failed load, the defaults stay in place.
PhysicsWorld& PhysicsWorld::Install(Runtime& runtime) {
    PhysicsSettings settings;
    if (ContentLibrary* library = ContentLibrary::Current()) {
        std::error_code ec;
        // The form with an error code does not throw; a path that cannot be read counts as
        // missing.
        if (std::filesystem::exists(library->Root() / kSettingsPath, ec)) {
            if (Asset<PhysicsSettings> asset = library->LoadAsset<PhysicsSettings>(kSettingsPath))
                settings = *asset;
        }
    }
    PhysicsWorld& world = runtime.AddSubsystem<PhysicsWorld>(settings);
    world.SetDebugDrawSink(
        [](const Vector3& a, const Vector3& b, const Color& c) { DebugLines::Add(a, b, c); });
    // The callback holds a reference to the world. The stored id lets the destructor unregister it
    // before the world is gone.
    world._impl->debugSource = DebugLines::AddSource([&world] { world.DrawDebug(); });
    return world;
}

const PhysicsSettings& PhysicsWorld::Settings() const {
    return _impl->settings;
}

// Takes the new settings as a whole or, on a fault, not at all.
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
    // Layer masks and sleep thresholds are read when objects are built, so all of them are rebuilt
    // at the next flush.
    for (Rigidbody* rb : _impl->bodies)
        _impl->MarkBody(rb);
    for (Collider* c : _impl->colliders)
        _impl->MarkCollider(c);
}

Vector3 PhysicsWorld::Gravity() const {
    return _impl->settings.gravity;
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    // The earlier gravity stays in force after a refusal.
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
    // Returns early when the matrix already says so, which spares the rebuild of objects on both
    // layers.
    if (_impl->settings.LayersCollide(a, b) == !ignore) return;
    _impl->settings.IgnoreLayerCollision(a, b, ignore);
    // Events follow the new matrix through the row masks; the marks below renew the masks inside
    // Bullet.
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

void PhysicsWorld::SetDebugDrawSink(DebugLineSink sink) {
    _impl->sink = std::move(sink);
}
void PhysicsWorld::SetDebugDrawEnabled(bool on) {
    _impl->debugEnabled = on;
}

// Without a sink there is nobody to draw for, so the flush and the walk over the world are spared
// too.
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
// Counts what Bullet holds at the moment, including manifolds that have no contact points.
int PhysicsWorld::ManifoldCount() const {
    return _impl->dispatcher->getNumManifolds();
}
int PhysicsWorld::ColliderCount() const {
    return static_cast<int>(_impl->colliders.size());
}

void PhysicsWorld::BeginFrame() {
    // Game code sees simulated poses: interpolated ones are only shown to the renderer.
    if (!_impl->showingPoses) return;
    // Cleared at once, so a second call in the same frame changes nothing.
    _impl->showingPoses = false;
    auto& bodies = _impl->bodies;
    // Judged before anything is put back: restoring a parent moves its children, and those would
    // then look moved by game code, be re-placed at the next step and never sleep.
    for (Rigidbody* rb : bodies)
        rb->_showSynced = rb->_showSynced && rb->_rb && rb->transform()->Version() == rb->_shownVersion;
    for (Rigidbody* rb : bodies) {  // parents first
        if (!rb->_showingInterpolated) continue;
        rb->_showingInterpolated = false;
        // Game code moved this body while the interpolated pose was shown. Its pose stays, and as
        // _writtenVersion is left old, the next step places the body there.
        if (!rb->_showSynced) continue;
        const btTransform& pose = rb->_rb->getWorldTransform();
        rb->transform()->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    }
    // A separate pass, because restoring a parent changes the versions of its children. The
    // versions can be taken once every pose is back.
    for (Rigidbody* rb : bodies) {
        if (rb->_showSynced) rb->_writtenVersion = rb->transform()->Version();
        rb->_showSynced = false;
    }
}

void PhysicsWorld::PhysicsStep(float stepLength) {
    const auto start = std::chrono::steady_clock::now();
    _impl->Step(stepLength);
    // Counts the whole step, event handlers included; the Bullet part is also measured on its own
    // inside Step.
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

// Shows each interpolated body between its last two simulated poses, for rendering only. What is
// shown is therefore up to one fixed step behind the simulation.
void PhysicsWorld::AfterLateUpdate() {
    const TimeState& time = _impl->runtime ? _impl->runtime->GetTime() : TimeState{};
    if (time.fixedDeltaTime <= 0) return;
    // How far game time has gone past the last fixed step. With a step of 0.02, fixed time 1.00
    // and game time 1.015, alpha is 0.75.
    const float alpha =
        math::Clamp01(static_cast<float>((time.gameTime - time.fixedTime) / time.fixedDeltaTime));
    auto& bodies = _impl->bodies;
    auto interpolated = [](const Rigidbody* rb) {
        return rb->_interpolation == RigidbodyInterpolation::Interpolate && !rb->_isKinematic && rb->_rb;
    };
    // Without interpolated bodies no pose is changed, and BeginFrame has nothing to undo.
    if (std::none_of(bodies.begin(), bodies.end(), interpolated)) return;
    // Which bodies game code left alone is judged for all of them before any pose goes up: showing a
    // parent's pose moves its children.
    for (Rigidbody* rb : bodies)
        rb->_showSynced = rb->_rb && !rb->_isKinematic && rb->transform()->Version() == rb->_writtenVersion;
    for (Rigidbody* rb : bodies) {  // parents first, so each child's own pose is the one that stands
        if (!rb->_showSynced || !interpolated(rb)) continue;  // moved by game code: shown as it is
        if (!rb->_rb->isActive()) continue;                   // asleep: its last two poses are one
        const btTransform& pose = rb->_rb->getWorldTransform();
        // A body that went from x = 1 to x = 2 in the last step is shown at 1.75 when alpha is
        // 0.75.
        const Vector3 p = glm::mix(rb->_previousPosition, FromBt(pose.getOrigin()), alpha);
        const Quaternion q = glm::slerp(rb->_previousRotation, FromBt(pose.getRotation()), alpha);
        rb->transform()->SetPositionAndRotation(p, q);
        rb->_showingInterpolated = true;
    }
    // Taken after every pose is up, since showing a parent changes its children's versions.
    // BeginFrame compares against it to find what game code moved since.
    for (Rigidbody* rb : bodies)
        if (rb->_showSynced) rb->_shownVersion = rb->transform()->Version();
    _impl->showingPoses = true;
}

void PhysicsWorld::Render() {
    if (_impl->debugEnabled) DrawDebug();
}

}  // namespace engine
