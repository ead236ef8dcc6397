#pragma once
// The convex sweep shared by the queries (SphereCast) and the character controller's move: it keeps
// the nearest surface the swept shape moves into, on the asked-for layers.
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine::physics_detail {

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

}  // namespace engine::physics_detail
