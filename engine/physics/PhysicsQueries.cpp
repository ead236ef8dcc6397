// The world's queries: rays, sphere sweeps and sphere overlaps on layer masks, with triggers hit or
// not, and the static `Physics` facade that asks the current world.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSweep.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_detail;

// Answers ray, sphere sweep and overlap queries by passing a Bullet callback to the world. Each
// `PhysicsWorld` query checks its input, calls `Flush`, then runs one test with a callback that
// lives only for that call. The callback first drops whole objects in `needsCollision`. For each
// reported contact it then finds the `Collider` through `ColliderOf`, tests it with `Accepts` and
// stores the result. The static `Physics` functions forward to `PhysicsWorld::Current()` and give
// a neutral answer when there is none.
Collider* PhysicsWorldImpl::ColliderOf(const btCollisionObject* o, int childIndex) const {
    switch (o->getUserIndex()) {
        case kColliderObject:
            return static_cast<Collider*>(o->getUserPointer());
        case kBodyObject: {
            auto* rb = static_cast<Rigidbody*>(o->getUserPointer());
            const auto& list = rb->_colliders;
            if (list.empty()) return nullptr;
            // The child index is used as a position in the body's collider list, so both must keep
            // the same order. An index of -1 or one past the end falls back to the first collider.
            if (childIndex >= 0 && static_cast<size_t>(childIndex) < list.size())
                return list[static_cast<size_t>(childIndex)];
            return list[0];
        }
        default:
            return nullptr;
    }
}

// Null is refused, so the result of `ColliderOf` can be passed in unchecked. The layer picks one
// bit of the mask: with mask 4, layer 2 gives 4 >> 2 = 1 and passes, while layer 1 gives 2, whose
// low bit is 0. The unsigned cast and `& 31` keep the shift well defined.
bool PhysicsWorldImpl::Accepts(const Collider* c, int layerMask, bool hitTriggers) const {
    if (!c || (!hitTriggers && c->_isTrigger)) return false;
    return (static_cast<uint32_t>(layerMask) >> (c->gameObject()->Layer() & 31)) & 1u;
}

// Counts only non-trigger colliders, whatever the query asked for triggers. One match lets the
// whole body through, so callers still have to test the collider that was actually hit.
bool PhysicsWorldImpl::AcceptsAnyOf(const Rigidbody* rb, int layerMask) const {
    for (const Collider* c : rb->_colliders)
        if (Accepts(c, layerMask, false)) return true;
    return false;
}

// `c` must not be null, which callers ensure by running `Accepts` first.
RaycastHit PhysicsWorldImpl::MakeHit(Collider* c, const btVector3& point, const btVector3& normal,
                                     float distance) const {
    RaycastHit h;
    h.point = FromBt(point);
    Vector3 n = FromBt(normal);
    const float len = glm::length(n);
    // A zero normal is kept as it is, since dividing by its length would give NaN.
    h.normal = len > 0 ? n / len : n;
    h.distance = distance;
    h.collider = c;
    h.rigidbody = c->_body;
    h.transform = c->_body ? c->_body->transform() : c->transform();
    return h;
}

namespace {
// Serves both ray queries: with `all` unset `hits` holds at most the nearest hit, otherwise it
// holds one entry per collider in the order Bullet reports them.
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
    // Replaces Bullet's own group and mask test. A lone collider's layer is not looked at here but
    // in `addSingleResult`.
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
        // Returning the fraction unchanged leaves the ray at its current length, so a rejected
        // collider does not hide those behind it.
        if (!w.Accepts(c, mask, triggers)) return m_closestHitFraction;
        // Bullet may give the normal in the object's space; the basis then rotates it into world
        // space.
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const btVector3 point = from.lerp(to, r.m_hitFraction);
        if (all) {
            // One collider can be reported several times, for instance by several triangles of a
            // mesh, so only its nearest hit is kept.
            for (RaycastHit& h : hits)
                if (h.collider == c) {
                    if (r.m_hitFraction * length < h.distance)
                        h = w.MakeHit(c, point, normal, r.m_hitFraction * length);
                    return m_closestHitFraction;
                }
            hits.push_back(w.MakeHit(c, point, normal, r.m_hitFraction * length));
            m_collisionObject = r.m_collisionObject;
            // The closest fraction is never lowered in this mode, so Bullet goes on reporting hits
            // farther along the ray.
            return m_closestHitFraction;
        }
        // Lowering the fraction lets Bullet skip anything farther away. On a tie the first
        // reported hit stays.
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            hits.assign(1, w.MakeHit(c, point, normal, r.m_hitFraction * length));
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
    // Only the probe and objects of unknown kind are dropped here; layers and triggers are checked
    // for each contact.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != probe && (o->getUserIndex() == kColliderObject || o->getUserIndex() == kBodyObject);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance is a gap between the shapes; exact touching at 0 counts as overlap.
        if (cp.getDistance() > 0) return 0;
        // Bullet may pass the probe on either side, so the other object and its matching child
        // index must be picked together.
        const bool firstIsProbe = w0->getCollisionObject() == probe;
        const btCollisionObject* o = firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = w.ColliderOf(o, firstIsProbe ? index1 : index0);
        // Several contact points can belong to one collider, so the search keeps each one in the
        // list once.
        if (w.Accepts(c, mask, triggers) && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
};

// Turns a direction of any length into a segment: direction (0, 0, 5) with distance 10 ends 10
// units along z, not 50. On false `from` and `to` are left unset.
bool PrepareRay(const Vector3& origin, const Vector3& direction, float maxDistance, btVector3& from,
                btVector3& to) {
    // NaN needs its own test because `NaN <= 0` is false.
    if (!math::IsFinite(origin) || !math::IsFinite(direction) || std::isnan(maxDistance) || maxDistance <= 0)
        return false;
    const float len = glm::length(direction);
    if (len < 1e-12f) return false;
    // The cap also turns an infinite distance into a finite end point.
    const float dist = std::min(maxDistance, 1e6f);
    from = ToBt(origin);
    to = ToBt(origin + direction / len * dist);
    return true;
}
}  // namespace

// `hit` is written only when the result is true.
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
    // Bullet does not report hits in order of distance. The stable sort keeps the reported order
    // for equal distances.
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    // `hits` is a member of the callback, so without the move it would be copied.
    return std::move(cb.hits);
}

// The hit distance is how far the sphere's centre travels, not the distance to the hit point:
// radius 0.5 against a wall 10 units straight ahead gives about 9.5.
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
    // A radius of 0 is allowed and becomes a tiny sphere, which makes it a point test.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe is never added to the world, so it and its shape can live on the stack for this
    // one call.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    probe.setUserIndex(kQueryObject);
    OverlapCallback cb(*_impl, &probe, layerMask, _impl->HitTriggers(triggers));
    _impl->world->contactTest(&probe, cb);
    return std::move(cb.found);
}

// ======================================================================= Physics

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

// For callers that need only yes or no; the hit details are discarded.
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

// Without a current world this gives the default from `PhysicsSettings`, (0, -9.81, 0).
Vector3 Physics::Gravity() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->Gravity() : PhysicsSettings{}.gravity;
}

// Without a current world the value is dropped, not kept for a later one.
void Physics::SetGravity(const Vector3& gravity) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->IgnoreLayerCollision(a, b, ignore);
}

// Without a current world no pair counts as ignored.
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->GetIgnoreLayerCollision(a, b) : false;
}

}  // namespace engine
