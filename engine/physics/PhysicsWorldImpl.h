#pragma once
// Internals of PhysicsWorld, shared by the physics module's .cpp files (the only ones that include
// Bullet). The world's members are defined where their concept lives: the step and the bookkeeping in
// PhysicsWorld.cpp, contacts in PhysicsContacts.cpp, queries in PhysicsQueries.cpp, each component's
// Bullet object beside the component (Rigidbody.cpp, Collider.cpp, the joint kinds' files) and the
// controller's move in CharacterController.cpp.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class CharacterController;
class CharacterJoint;
class HingeJoint;
class SpringJoint;

namespace physics_detail {
inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBt(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}

// What a Bullet object's user index says its user pointer is.
constexpr int kBodyObject = 1;
constexpr int kColliderObject = 2;
constexpr int kQueryObject = 3;

inline Vector3 AbsScale(const Transform* t) {
    Vector3 s = t->LossyScale();
    return Vector3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
}
inline bool Near(const Vector3& a, const Vector3& b) {
    return glm::all(glm::lessThan(glm::abs(a - b), Vector3(1e-6f)));
}
inline bool NonNegative(float v) {
    return std::isfinite(v) && v >= 0;
}
inline bool NonZero(const Vector3& v) {
    return math::IsFinite(v) && glm::length(v) > 1e-6f;
}

// A rotation whose first column is `x` and second is as close to `y` as possible.
btMatrix3x3 BasisFrom(btVector3 x, btVector3 y);

// What a joint kind builds its constraint from: the own body, the connected one (Bullet's fixed body
// when the joint holds on to the world), their poses as the joint is built and the anchors in them.
struct JointFrames {
    btRigidBody& own;
    btRigidBody& other;
    btTransform poseA, poseB;
    Vector3 pivotA, pivotB;
    // The own frame at the anchor with the given basis, and the connected frame matching it in the
    // pose the joint is built in.
    void Frames(const btMatrix3x3& basisA, btTransform& fa, btTransform& fb) const {
        fa = btTransform(basisA, ToBt(pivotA));
        const btMatrix3x3 basisWorld = poseA.getBasis() * basisA;
        fb = btTransform(poseB.getBasis().transpose() * basisWorld, ToBt(pivotB));
    }
};
}  // namespace physics_detail

struct PhysicsWorldImpl {
    PhysicsWorld::StepTimes times;
    explicit PhysicsWorldImpl(PhysicsWorld& owner, PhysicsSettings settings);
    ~PhysicsWorldImpl();

    // ---- registration (from the components)
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    void AddJoint(Joint* j);
    void RemoveJoint(Joint* j);
    void MarkCollider(Collider* c);
    void MarkBody(Rigidbody* rb);
    void MarkJoint(Joint* j);
    void MarkAttachments() { attachDirty = dirty = true; }

    // ---- building (PhysicsWorld.cpp; each component's own object beside the component)
    void Flush();
    void Reattach();
    void SortBodies();
    void BuildColliderShape(Collider* c);     // Collider.cpp
    void BuildColliderObject(Collider* c);    // Collider.cpp
    void DestroyColliderObject(Collider* c);  // Collider.cpp
    void BuildBody(Rigidbody* rb);            // Rigidbody.cpp
    void DestroyBody(Rigidbody* rb);          // Rigidbody.cpp
    void UpdateDamping(Rigidbody* rb, float step);
    void ApplyCcd(Rigidbody* rb);
    void BuildJoint(Joint* j);  // Joint.cpp: the frames, then the kind's own constraint
    void DestroyJoint(Joint* j);
    btTypedConstraint* BuildHinge(const HingeJoint& h,
                                  const physics_detail::JointFrames& f);  // HingeJoint.cpp
    btTypedConstraint* BuildCharacter(const CharacterJoint& j,
                                      const physics_detail::JointFrames& f);  // CharacterJoint.cpp
    int GroupOf(int layer) const { return int(1u << unsigned(layer & 31)); }
    int MaskOf(int layer) const { return int(settings.RowMask(layer)); }

    // ---- stepping
    void Step(float step);
    void SyncBeforeStep(float step);
    void ApplySprings(float step);
    void ApplySpring(SpringJoint& s, float step);  // SpringJoint.cpp
    void WriteBack();

    // ---- contacts (PhysicsContacts.cpp)
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    bool Listening(Collider* c);
    void MarkListeners();
    void ProcessContacts();
    void GatherContacts();
    void DiffContacts();
    void DeliverContacts();
    void ForgetPairsOf(const Collider* c);

    // ---- queries (PhysicsQueries.cpp)
    Collider* ColliderOf(const btCollisionObject* o, int childIndex) const;
    bool Accepts(const Collider* c, int layerMask, bool hitTriggers) const;
    // Whether a query could report any of a body's solid colliders: lets it drop the body before
    // Bullet tests its compound shape.
    bool AcceptsAnyOf(const Rigidbody* rb, int layerMask) const;
    /// The CollisionGroup a body or collider object was built in, or 0.
    static uint64_t GroupOf(const Rigidbody* rb) { return rb->_group; }
    static uint64_t GroupOf(const Collider* c) { return c->_group; }
    /// A character controller (the only collider that stands apart from bodies above it).
    static bool IsController(const Collider* c) { return c->StandsAlone(); }
    bool HitTriggers(QueryTriggerInteraction q) const {
        return q == QueryTriggerInteraction::UseGlobal ? settings.queriesHitTriggers
                                                       : q == QueryTriggerInteraction::Collide;
    }
    RaycastHit MakeHit(Collider* c, const btVector3& point, const btVector3& normal, float distance) const;
    int MoveController(CharacterController* cc, const Vector3& motion);  // CharacterController.cpp
    static bool HasSolids(const Rigidbody* rb) { return !rb->_colliders.empty(); }
    static Vector3 StepStartVelocity(const Rigidbody* rb) { return rb->_stepStartVelocity; }

    PhysicsWorld& owner;
    Runtime* runtime = nullptr;
    PhysicsSettings settings;
    std::array<uint32_t, 32> rowMasks{};  // the matrix rows, for the contact loop
    void RefreshRows();

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;
    std::unique_ptr<btIDebugDraw> debugDrawer;

    // Counts changes to what queries can meet (colliders and bodies built, rebuilt or removed, the
    // layer rows), so a remembered query result can tell it still holds.
    uint64_t epoch = 1;
    bool showingPoses = false;         // interpolated poses are up, to be put back at the frame's start
    std::vector<Collider*> colliders;  // registered, in registration order
    std::vector<Rigidbody*> bodies;    // registered, parents before children after SortBodies
    std::vector<Joint*> joints;
    std::vector<Collider*> pendingColliders;
    std::vector<Rigidbody*> pendingBodies;
    std::vector<btCollisionShape*> graveyard;  // shapes freed at the end of Flush
    bool dirty = false;
    bool attachDirty = false;
    bool orderDirty = false;
    bool jointsDirty = false;
    int nextOrder = 0;

    // ---- contacts
    // Which Bullet objects carry a listener (their user index 2), redone when objects were built
    // (Flush marks them stale) or any object's components changed.
    bool listenersStale = true;
    uint64_t markedComponentsVersion = 0;
    struct Pair {
        Collider* a;  // lower instance id
        Collider* b;
        uint64_t ida, idb;
        bool trigger;
        int first = 0, count = 0;  // slice of contactsA / contactsB
    };
    // Owns its pair: handlers may change the world (and so the pair lists) while events go out.
    struct Event {
        enum Phase { Enter, Stay, Exit } phase;
        Pair pair;
        bool trigger;
    };
    std::vector<Pair> current;
    std::vector<Pair> previous;
    std::vector<Event> eventScratch;
    std::vector<ContactPoint> contactsA;  // seen from pair.a
    std::vector<ContactPoint> contactsB;  // seen from pair.b
    bool delivering = false;
    std::vector<uint64_t> removedWhileDelivering;

    DebugLineSink sink;
    bool debugEnabled = false;
    int debugSource = -1;  // registration with the developer line overlay
};

}  // namespace engine
