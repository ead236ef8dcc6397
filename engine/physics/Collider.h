#pragma once
// Base of every collider. A collider belongs to the nearest enabled Rigidbody on its object or
// above it; without one it is static. Its layer is its object's layer.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class Rigidbody;
template <class T>
class TypeBuilder;

class Collider : public Component {
public:
    bool ReceivesContacts() const override { return false; }
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    /// Triggers report overlaps and push nothing; the switch takes effect at the next step.
    void SetIsTrigger(bool trigger);
    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center);
    float Friction() const { return _friction; }
    void SetFriction(float friction);
    float Bounciness() const { return _bounciness; }
    void SetBounciness(float bounciness);

    /// The body this collider moves with (null for a static collider or one not in a world).
    Rigidbody* AttachedRigidbody() const { return _body; }
    /// Whether the collider is in a physics world (enabled, active, with a valid shape).
    bool IsInWorld() const;
    /// World pose of the collider's centre (transform pose with `center` applied).
    void WorldPose(Vector3& position, Quaternion& rotation) const;

    static void Reflect(TypeBuilder<Collider>& t);

protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;
    void OnLayerChanged() override;
    void OnTransformParentChanged() override;

    /// Builds the shape for a world scale of `scale` (centre excluded); null with `fault` set when
    /// the shape is degenerate.
    virtual btCollisionShape* CreateShape(const Vector3& scale, std::string& fault) const = 0;
    /// Call after changing a field that shapes the collider.
    void MarkShapeDirty();
    /// Colliders that never join a rigid body (the character controller).
    virtual bool StandsAlone() const { return false; }

    bool _isTrigger = false;
    Vector3 _center{0};
    float _friction = 0.6f;
    float _bounciness = 0;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    friend class CharacterController;
    PhysicsWorld* _world = nullptr;
    Rigidbody* _body = nullptr;
    btCollisionShape* _shape = nullptr;    // owned
    btCollisionObject* _object = nullptr;  // own object: static solids and every trigger
    Vector3 _shapeScale{0};
    uint64_t _syncedVersion = ~uint64_t(0);
    int _childIndex = -1;  // index in the body's compound shape (solid colliders on a body)
    bool _shapeDirty = true;
    bool _pending = false;  // in the world's rebuild list
    int _layerBuilt = -1;
    bool _solidBuilt = false;  // stands in Bullet as a solid (its own object or a body's shape)
    int _stillSteps = 0;  // steps a trigger on a kinematic body has not moved
    uint64_t _group = 0;  // its CollisionGroup when its own object was built, or 0
    // Whether anything on this collider's object (or its body's) takes contact events, cached
    // against both objects' component lists.
    const Rigidbody* _listenBody = nullptr;
    uint32_t _listenVersion = ~0u;
    uint32_t _listenBodyVersion = ~0u;
    bool _listening = true;
};

}  // namespace engine
