// Contact events: which objects listen (a flag on each Bullet object, so pairs nobody hears of are
// neither worked out nor gathered), the pairs gathered from Bullet's manifolds after each step, diffed
// against the previous step into enter / stay / exit, and delivered to the components of both sides.
#include <algorithm>
#include <typeindex>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_detail;

// A pair that pushes nothing (a trigger is in it, or neither side is dynamic) is only worked out for its
// contact events: while no component on either side takes them, Bullet leaves it alone. The flags are
// refreshed before each step.
void PhysicsWorldImpl::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                    const btDispatcherInfo& info) {
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (o0->getUserIndex2() == 0 && o1->getUserIndex2() == 0 && !dispatcher.needsResponse(o0, o1)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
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

namespace {
// Pairs go out in the order of their colliders' instance ids, lower first.
bool PairLess(const PhysicsWorldImpl::Pair& x, const PhysicsWorldImpl::Pair& y) {
    return x.ida != y.ida ? x.ida < y.ida : x.idb < y.idb;
}
}  // namespace

// Gather, diff, then deliver: the events own copies of their pairs, so what handlers do to the world
// (and so to the pair lists) cannot change what the rest of the step's events say.
void PhysicsWorldImpl::ProcessContacts() {
    GatherContacts();
    DiffContacts();
    DeliverContacts();
}

// This step's touching pairs from Bullet's manifolds, sorted, one entry per pair of colliders.
void PhysicsWorldImpl::GatherContacts() {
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
    // Instance ids fit 32 bits in any real run: one 64-bit key then orders the pairs the same way.
    bool smallIds = true;
    for (const Pair& p : current)
        smallIds &= (p.idb >> 32) == 0 && (p.ida >> 32) == 0;
    if (smallIds) {
        std::sort(current.begin(), current.end(), [](const Pair& x, const Pair& y) {
            return ((x.ida << 32) | x.idb) < ((y.ida << 32) | y.idb);
        });
    } else {
        std::sort(current.begin(), current.end(), PairLess);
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
}

// Enter, stay and exit events, in pair order, from this step's pairs against the previous step's.
void PhysicsWorldImpl::DiffContacts() {
    std::vector<Event>& events = eventScratch;
    events.clear();
    size_t i = 0, k = 0;
    while (i < current.size() || k < previous.size()) {
        if (k == previous.size() || (i < current.size() && PairLess(current[i], previous[k]))) {
            events.push_back({Event::Enter, current[i], current[i].trigger});
            ++i;
        } else if (i == current.size() || PairLess(previous[k], current[i])) {
            events.push_back({Event::Exit, previous[k], previous[k].trigger});
            ++k;
        } else {
            if (current[i].trigger == previous[k].trigger) {
                events.push_back({Event::Stay, current[i], current[i].trigger});
            } else {  // the trigger flag flipped: one kind of contact ends, the other starts
                events.push_back({Event::Exit, previous[k], previous[k].trigger});
                events.push_back({Event::Enter, current[i], current[i].trigger});
            }
            ++i;
            ++k;
        }
    }
}

// Each event to the components of both sides (and of the body's object when the collider sits on a
// child). A collider removed by a handler meanwhile only marks its pairs: they are dropped here at
// the end, and nothing more is delivered to or about it.
void PhysicsWorldImpl::DeliverContacts() {
    const std::vector<Event>& events = eventScratch;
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
    auto side = [&](Collider* self, uint64_t selfId, Collider* other, uint64_t otherId, Phase phase,
                    bool trigger, const ContactPoint* pts, int count) {
        // Ids first: a collider destroyed by an earlier handler is not touched at all.
        if (removed(selfId) || removed(otherId) || Gone(self) || Gone(other)) return;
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
        GameObject* go = self->gameObject();
        Rigidbody* rb = self->_body;
        GameObject* bodyObject = rb ? rb->gameObject() : nullptr;
        sendTo(go, self, rb, selfId, phase, trigger, other, otherId, &col);
        if (bodyObject && bodyObject != go && !removed(selfId) && !removed(otherId) && !Gone(other) &&
            !Gone(self) && self->_body == rb && !bodyObject->IsDestroying())
            sendTo(bodyObject, rb, nullptr, selfId, phase, trigger, other, otherId, &col);
    };
    for (const Event& e : events) {
        const Pair& p = e.pair;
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
        side(p.a, p.ida, p.b, p.idb, e.phase, e.trigger, pa, count);
        side(p.b, p.idb, p.a, p.ida, e.phase, e.trigger, pb, count);
    }
    delivering = false;

    std::swap(previous, current);
    if (!removedWhileDelivering.empty()) {
        std::erase_if(previous, [&](const Pair& p) { return removed(p.ida) || removed(p.idb); });
        removedWhileDelivering.clear();
    }
}

}  // namespace engine
