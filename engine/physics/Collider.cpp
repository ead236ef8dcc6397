// The collider base (which body owns it, when its shape must be rebuilt) and the box, sphere, capsule
// and convex-hull shapes: each checks its sizes, scales them by the transform and builds its Bullet shape.
// Triggers get objects of their own that stay awake so they still pair with static colliders.
#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionShapes/btShapeHull.h>

#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CollisionGroup.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

using namespace physics_detail;

// Colliders join the current physics world when enabled and leave it when disabled or destroyed.
// Changes made in between only mark the collider, and where needed its body, as out of date.
// BuildColliderShape later asks the subclass's CreateShape for a Bullet shape at the present
// scale, and BuildColliderObject places that shape in the world for triggers and for solids
// without a body. A solid that has a body gets no object here, which is why such changes must mark
// the body too.
Collider::~Collider() {
    // Leaving the world comes before freeing the shape, because a collision object there may still
    // point at it.
    if (_world) _world->_impl->RemoveCollider(this);
    delete _shape;
}

// With no current world this does nothing, and the collider stays out of the simulation.
void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->_impl->AddCollider(this);
}

// Goes through the stored world, not Current(), which may by now be another world or none.
void Collider::OnDisable() {
    if (_world) _world->_impl->RemoveCollider(this);
}

// Bullet takes the collision group and mask when an object is added, so a new layer has no effect
// until the object is built again.
void Collider::OnLayerChanged() {
    if (!_world) return;
    _world->_impl->MarkCollider(this);
    if (_body) _world->_impl->MarkBody(_body);
}

// A body owns colliders on its own object or below it, so a new parent can mean a different owner.
void Collider::OnTransformParentChanged() {
    if (!_world) return;
    _world->_impl->MarkAttachments();
    _world->_impl->MarkCollider(this);
    if (_body) _world->_impl->MarkBody(_body);
}

// Outside a world only the flag is set; it stays up until BuildColliderShape next runs.
void Collider::MarkShapeDirty() {
    _shapeDirty = true;
    if (_world) _world->_impl->MarkCollider(this);
}

// Having a world is not enough: the shape may have been refused, and a solid on a body counts only
// while that body is itself in the world.
bool Collider::IsInWorld() const {
    return _world && _shape && (_object || (_body && _body->IsInWorld()));
}

// The shape stays valid, so it is not marked dirty. What changes is who carries it: a trigger
// needs its own object, a solid with a body does not.
void Collider::SetIsTrigger(bool trigger) {
    if (trigger == _isTrigger) return;
    _isTrigger = trigger;
    if (!_world) return;
    _world->_impl->MarkCollider(this);
    if (_body) _world->_impl->MarkBody(_body);
}

void Collider::SetCenter(const Vector3& center) {
    if (!math::IsFinite(center)) {
        Log::Error("{0} on '{1}': refused a non-finite center", TypeName(), gameObject()->Name());
        return;
    }
    _center = center;
    MarkShapeDirty();
}

void Collider::SetFriction(float friction) {
    if (!std::isfinite(friction) || friction < 0) {
        Log::Error("{0} on '{1}': friction must be 0 or more (got {2})", TypeName(), gameObject()->Name(),
                   friction);
        return;
    }
    _friction = friction;
    // Friction is no part of the shape, but it is copied into the Bullet object at build time, so
    // the collider has to be queued for a rebuild.
    MarkShapeDirty();
}

void Collider::SetBounciness(float bounciness) {
    if (!std::isfinite(bounciness) || bounciness < 0 || bounciness > 1) {
        Log::Error("{0} on '{1}': bounciness must be within [0, 1] (got {2})", TypeName(),
                   gameObject()->Name(), bounciness);
        return;
    }
    _bounciness = bounciness;
    MarkShapeDirty();
}

// ---------------------------------------------------------------- its Bullet shape and object

void PhysicsWorldImpl::BuildColliderShape(Collider* c) {
    const Vector3 scale = AbsScale(c->transform());
    // A collider whose last build failed has no shape, so it never returns here and is tried again
    // on each call.
    if (c->_shape && !c->_shapeDirty && Near(scale, c->_shapeScale)) return;
    if (c->_shape) {
        if (c->_body) {
            // Deleting at once would leave the body with a dangling pointer, so the old shape is
            // parked until the body has let go of it.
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
    // The subclass returns a new shape that this collider then owns, or null with the reason in
    // fault. A non-finite center skips the call.
    if (fault.empty()) c->_shape = c->CreateShape(scale, fault);
    if (!c->_shape) {
        Log::Error("{0} on '{1}': {2}; the collider is left out of the physics world", c->TypeName(),
                   c->gameObject()->Name(), fault.empty() ? "its shape is degenerate" : fault);
    }
    // The body is marked after a failure as well, since it must drop the old shape even when there
    // is no new one.
    if (c->_body) MarkBody(c->_body);
}

// The Bullet world keeps raw pointers, so the object is removed before it is deleted. The shape is
// left alone.
void PhysicsWorldImpl::DestroyColliderObject(Collider* c) {
    if (!c->_object) return;
    world->removeCollisionObject(c->_object);
    delete c->_object;
    c->_object = nullptr;
}

void PhysicsWorldImpl::BuildColliderObject(Collider* c) {
    DestroyColliderObject(c);
    c->_layerBuilt = c->gameObject()->Layer();  // contact filtering reads it
    // A trigger gets its own object with or without a body, and a solid gets one only when it has
    // no body.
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
    // Bullet keeps a separate pose for interpolation; giving both the same value lets the object
    // start without apparent motion.
    o->setInterpolationWorldTransform(o->getWorldTransform());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Overlaps are still detected, but nothing is pushed away.
    if (c->_isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    // Triggers stay awake so they pair with static colliders too; static solids sleep as Bullet's own
    // static bodies do, so bodies asleep on them cost nothing.
    o->forceActivationState(c->_isTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // Bullet by default multiplies the friction of the two objects, so storing roots on both sides
    // yields their geometric mean: 0.9 and 0.4 give 0.6. The lower bound keeps a negative value
    // from turning into NaN.
    o->setFriction(std::sqrt(std::max(0.0f, c->_friction)));
    o->setRestitution(std::sqrt(std::clamp(c->_bounciness, 0.0f, 1.0f)));
    // The user pointer carries no type, so the index set beside it tells readers that it points to
    // a Collider.
    o->setUserPointer(c);
    o->setUserIndex(kColliderObject);
    const int layer = c->gameObject()->Layer();
    world->addCollisionObject(o, GroupOf(layer), MaskOf(layer));
    c->_object = o;
    c->_layerBuilt = layer;
    // Recording the transform's version along with the pose lets a later comparison show whether
    // the transform has changed since.
    c->_syncedVersion = c->transform()->Version();
}

void Collider::WorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform* t = transform();
    position = t->TransformPoint(_center);
    // The character controller's capsule always stands upright.
    rotation = StandsAlone() ? Quaternion(1, 0, 0, 0) : t->Rotation();
}

void Collider::Reflect(TypeBuilder<Collider>& t) {
    // A live write to any collider's field (its size, trigger flag, friction) rebuilds its shape and
    // the body it belongs to.
    t.OnAnyWrite([](Collider& c) {
         c.MarkShapeDirty();
         // The mark on the collider does not reach its body, which holds the solid shapes, so the
         // body is marked separately.
         if (c._world && c._body) c._world->_impl->MarkBody(c._body);
     })
        .Field("isTrigger", &Collider::_isTrigger)
        .Field("center", &Collider::_center)
        .Field("friction", &Collider::_friction)
        .Field("bounciness", &Collider::_bounciness)
        .Validate([](const Collider& c, std::vector<std::string>& faults) {
            if (!math::IsFinite(c._center)) faults.push_back("center must be finite");
            if (!std::isfinite(c._friction) || c._friction < 0)
                faults.push_back("friction must be 0 or more");
            if (!std::isfinite(c._bounciness) || c._bounciness < 0 || c._bounciness > 1)
                faults.push_back("bounciness must be within [0, 1]");
        });
}

// ---------------------------------------------------------------- box

namespace {
// Infinity would pass the comparisons with zero, so finiteness is tested as well.
bool Positive(const Vector3& v) {
    return math::IsFinite(v) && v.x > 0 && v.y > 0 && v.z > 0;
}
bool Positive(float v) {
    return std::isfinite(v) && v > 0;
}
std::string Vec(const Vector3& v) {
    return fmt::format("({0}, {1}, {2})", v.x, v.y, v.z);
}
}  // namespace

void BoxCollider::SetSize(const Vector3& size) {
    if (!Positive(size)) {
        Log::Error("BoxCollider on '{0}': size must be greater than 0 on every axis (got {1})",
                   gameObject()->Name(), Vec(size));
        return;
    }
    _size = size;
    MarkShapeDirty();
}

// Bullet boxes take half extents: size (2, 1, 4) at scale (1, 2, 1) gives (1, 1, 2). A valid size
// can still fail here when the scale is zero on some axis.
btCollisionShape* BoxCollider::CreateShape(const Vector3& scale, std::string& fault) const {
    const Vector3 half = _size * scale * 0.5f;
    if (!Positive(half)) {
        fault = fmt::format("size times scale must be greater than 0 on every axis (got {0})",
                            Vec(_size * scale));
        return nullptr;
    }
    auto* s = new btBoxShape(ToBt(half));
    return s;
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    t.Base<Collider>()
        .Field("size", &BoxCollider::_size)
        .Validate([](const BoxCollider& c, std::vector<std::string>& faults) {
            if (!Positive(c._size)) faults.push_back("size must be greater than 0 on every axis");
        });
}

// ---------------------------------------------------------------- sphere

void SphereCollider::SetRadius(float radius) {
    if (!Positive(radius)) {
        Log::Error("SphereCollider on '{0}': radius must be greater than 0 (got {1})", gameObject()->Name(),
                   radius);
        return;
    }
    _radius = radius;
    MarkShapeDirty();
}

btCollisionShape* SphereCollider::CreateShape(const Vector3& scale, std::string& fault) const {
    // A sphere cannot stretch unevenly, so the largest scale wins: radius 0.5 at scale (1, 3, 2)
    // becomes 1.5.
    const float r = _radius * std::max({scale.x, scale.y, scale.z});
    if (!Positive(r)) {
        fault = fmt::format("radius times scale must be greater than 0 (got {0})", r);
        return nullptr;
    }
    return new btSphereShape(r);
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.Base<Collider>()
        .Field("radius", &SphereCollider::_radius)
        .Validate([](const SphereCollider& c, std::vector<std::string>& faults) {
            if (!Positive(c._radius)) faults.push_back("radius must be greater than 0");
        });
}

// ---------------------------------------------------------------- capsule

void CapsuleCollider::SetRadius(float radius) {
    if (!Positive(radius)) {
        Log::Error("CapsuleCollider on '{0}': radius must be greater than 0 (got {1})", gameObject()->Name(),
                   radius);
        return;
    }
    _radius = radius;
    MarkShapeDirty();
}

// Zero is allowed here, unlike for the radius, because CreateShape then makes a sphere.
void CapsuleCollider::SetHeight(float height) {
    if (!std::isfinite(height) || height < 0) {
        Log::Error("CapsuleCollider on '{0}': height must be 0 or more (got {1})", gameObject()->Name(),
                   height);
        return;
    }
    _height = height;
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Error("CapsuleCollider on '{0}': direction must be 0 (x), 1 (y) or 2 (z) (got {1})",
                   gameObject()->Name(), axis);
        return;
    }
    _direction = axis;
    MarkShapeDirty();
}

btCollisionShape* CapsuleCollider::CreateShape(const Vector3& scale, std::string& fault) const {
    // Reflected writes bypass SetDirection, and the value is about to index the scale vector.
    if (_direction < 0 || _direction > 2) {
        fault = fmt::format("direction must be 0, 1 or 2 (got {0})", _direction);
        return nullptr;
    }
    const int a = _direction;
    const float along = scale[a];
    // The modulo picks the two other axes: for direction 1 they are z and x. The larger keeps the
    // cross-section round.
    const float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
    const float r = _radius * across;
    if (!Positive(r) || !std::isfinite(_height) || _height < 0) {
        fault = fmt::format("radius must be greater than 0 and height 0 or more (got radius {0}, height {1})",
                            r, _height);
        return nullptr;
    }
    // A capsule shorter than its caps is a sphere.
    const float cylinder = std::max(0.0f, _height * along - 2 * r);
    // Bullet's capsule length leaves out the caps. Radius 0.5 and height 2 at scale 1 give a
    // length of 1; doubling only the x scale of a y capsule makes the radius 1 and the length 0.
    switch (a) {
        case 0:
            return new btCapsuleShapeX(r, cylinder);
        case 2:
            return new btCapsuleShapeZ(r, cylinder);
        default:
            return new btCapsuleShape(r, cylinder);
    }
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Base<Collider>()
        .Field("radius", &CapsuleCollider::_radius)
        .Field("height", &CapsuleCollider::_height)
        .Field("direction", &CapsuleCollider::_direction)
        .Validate([](const CapsuleCollider& c, std::vector<std::string>& faults) {
            if (!Positive(c._radius)) faults.push_back("radius must be greater than 0");
            if (!std::isfinite(c._height) || c._height < 0) faults.push_back("height must be 0 or more");
            if (c._direction < 0 || c._direction > 2)
                faults.push_back("direction must be 0 (x), 1 (y) or 2 (z)");
        });
}

// ---------------------------------------------------------------- convex hull

namespace {
// The hull's volume is positive: not all points on one plane.
bool HasVolume(const std::vector<Vector3>& v) {
    if (v.size() < 4) return false;
    const Vector3 o = v[0];
    size_t i1 = 1;
    // Copies of the first point give no direction, so they are passed over.
    while (i1 < v.size() && glm::length(v[i1] - o) < 1e-6f)
        ++i1;
    if (i1 == v.size()) return false;
    const Vector3 e1 = v[i1] - o;
    size_t i2 = i1 + 1;
    Vector3 n(0);
    // Looks for a point off the line through the first two; the cross product is then a normal of
    // the plane through all three.
    for (; i2 < v.size(); ++i2) {
        n = glm::cross(e1, v[i2] - o);
        if (glm::length(n) > 1e-9f) break;
    }
    if (i2 >= v.size()) return false;
    // The dot product is six times the volume of the tetrahedron formed with this point. For the
    // origin and the three unit axis points it is 1. Points before i2 need no test, as they lie on
    // the first line.
    for (size_t k = i2 + 1; k < v.size(); ++k)
        if (std::fabs(glm::dot(n, v[k] - o)) > 1e-9f) return true;
    return false;
}
// An empty list passes; HasVolume is what turns it down.
bool AllFinite(const std::vector<Vector3>& v) {
    for (const Vector3& p : v)
        if (!math::IsFinite(p)) return false;
    return true;
}
}  // namespace

// A refused list leaves the old vertices in place.
void MeshCollider::SetVertices(std::vector<Vector3> vertices) {
    if (!AllFinite(vertices) || !HasVolume(vertices)) {
        Log::Error("MeshCollider on '{0}': vertices must be finite and span a volume (got {1} points)",
                   gameObject()->Name(), vertices.size());
        return;
    }
    _vertices = std::move(vertices);
    MarkShapeDirty();
}

btCollisionShape* MeshCollider::CreateShape(const Vector3& scale, std::string& fault) const {
    std::vector<Vector3> scaled;
    scaled.reserve(_vertices.size());
    for (const Vector3& p : _vertices)
        scaled.push_back(p * scale);
    // The tolerances in HasVolume are absolute, so points that passed unscaled can fail once a
    // small or zero scale flattens them.
    if (!AllFinite(scaled) || !HasVolume(scaled)) {
        fault = fmt::format("vertices must be finite and span a volume (got {0} points)", _vertices.size());
        return nullptr;
    }
    if (!_convex)
        Log::Warning("MeshCollider on '{0}': only convex hulls are supported; using the hull",
                     gameObject()->Name());
    btConvexHullShape raw;
    // Passing false skips the bounds update for each point, so one recalculation has to follow the
    // loop.
    for (const Vector3& p : scaled)
        raw.addPoint(ToBt(p), false);
    raw.recalcLocalAabb();
    // Reduce to the hull's own vertices so large point sets stay cheap to collide.
    btShapeHull hull(&raw);
    hull.buildHull(raw.getMargin());
    auto* s = new btConvexHullShape();
    // The hull's points belong to a local object, so they are copied into the shape that is
    // returned.
    for (int i = 0; i < hull.numVertices(); ++i)
        s->addPoint(hull.getVertexPointer()[i], false);
    s->recalcLocalAabb();
    return s;
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
    t.Base<Collider>()
        .Field("vertices", &MeshCollider::_vertices)
        .Field("convex", &MeshCollider::_convex)
        .Validate([](const MeshCollider& c, std::vector<std::string>& faults) {
            // Finiteness comes first so that the volume test only sees real numbers. A false
            // convex flag is no fault here; it only brings a warning when the shape is built.
            if (!AllFinite(c._vertices))
                faults.push_back("vertices must be finite");
            else if (!HasVolume(c._vertices))
                faults.push_back("vertices must span a volume (at least 4 points not on one plane)");
        });
}

}  // namespace engine
