#pragma once
// Small value types shared by the physics components and queries.
#include <cstdint>
#include <functional>
#include <span>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

/// How `Rigidbody::AddForce` / `AddTorque` interpret their vector.
enum class ForceMode {
    Force = 0,           ///< mass-dependent, spread over the physics step
    Acceleration = 5,    ///< mass-independent, spread over the physics step
    Impulse = 1,         ///< mass-dependent, at once
    VelocityChange = 2,  ///< mass-independent, at once
};

/// Position and rotation locks of a rigid body (world axes); combine with `|`.
namespace RigidbodyConstraints {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 1 << 1;
inline constexpr int FreezePositionY = 1 << 2;
inline constexpr int FreezePositionZ = 1 << 3;
inline constexpr int FreezeRotationX = 1 << 4;
inline constexpr int FreezeRotationY = 1 << 5;
inline constexpr int FreezeRotationZ = 1 << 6;
inline constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
inline constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

enum class CollisionDetectionMode {
    Discrete = 0,
    Continuous = 1,
    ContinuousDynamic = 2,
    ContinuousSpeculative = 3
};

enum class RigidbodyInterpolation { None = 0, Interpolate = 1 };

/// Whether a query sees trigger colliders; `UseGlobal` follows the settings' `queriesHitTriggers`.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

/// Layer masks for queries: bit n set = layer n is tested.
namespace LayerMask {
inline constexpr int AllLayers = ~0;
inline constexpr int Of(int layer) {
    return layer >= 0 && layer < 32 ? int(1u << layer) : 0;
}
}  // namespace LayerMask

/// `CharacterController::Move` result bits.
namespace CollisionFlags {
inline constexpr int None = 0;
inline constexpr int Sides = 1;
inline constexpr int Above = 2;
inline constexpr int Below = 4;
}  // namespace CollisionFlags

/// One point of a contact, seen from the collider that receives the event.
struct ContactPoint {
    Vector3 point{0};
    /// Unit normal pointing from the other collider toward this one.
    Vector3 normal{0};
    /// Negative when the shapes overlap.
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// What `OnCollisionEnter/Stay/Exit` receive: the other side of the contact.
struct Collision {
    Collider* collider = nullptr;      ///< the other collider
    Rigidbody* rigidbody = nullptr;    ///< the other collider's body (null for a static collider)
    GameObject* gameObject = nullptr;  ///< the other collider's object
    Transform* transform = nullptr;    ///< the other collider's transform
    Collider* thisCollider = nullptr;  ///< this side's collider
    /// The other body's velocity minus this body's (static sides count as still).
    Vector3 relativeVelocity{0};
    /// Contact points of this step (empty on exit).
    std::span<const ContactPoint> contacts;

    int ContactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

/// A query hit.
struct RaycastHit {
    Vector3 point{0};
    Vector3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  ///< the collider's body, or null
    Transform* transform = nullptr;  ///< the body's transform, else the collider's
};

/// Receives debug lines (world space) from `PhysicsWorld::DrawDebug`.
using DebugLineSink = std::function<void(const Vector3& from, const Vector3& to, const Color& color)>;

}  // namespace engine
