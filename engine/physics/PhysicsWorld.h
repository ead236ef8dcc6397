#pragma once
// The physics world of the loaded scenes: one Bullet world stepped once per physics step with
// exactly the step length, contact and trigger events diffed into enter / stay / exit after
// each step, and the queries. Components find it through the current Runtime.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class Rigidbody;
class Joint;
class CharacterController;
struct PhysicsWorldImpl;

class PhysicsWorld final : public Subsystem {
public:
    explicit PhysicsWorld(PhysicsSettings settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world of the current runtime, or null.
    static PhysicsWorld* Current();
    /// Adds the world to `runtime` with the settings of content/settings/Physics.json (defaults
    /// without one) and hands its debug lines to the developer line overlay.
    static PhysicsWorld& Install(Runtime& runtime);
    /// Content path of the settings asset.
    static constexpr const char* kSettingsPath = "settings/Physics.json";

    const PhysicsSettings& Settings() const;
    /// Replaces the settings: gravity, solver iterations and the layer matrix apply at once.
    void SetSettings(const PhysicsSettings& settings);
    Vector3 Gravity() const;
    void SetGravity(const Vector3& gravity);
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    /// Nearest hit along a ray (`direction` need not be unit length).
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                 int layerMask, QueryTriggerInteraction triggers);
    /// Every hit along a ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       int layerMask, QueryTriggerInteraction triggers);
    /// Nearest hit of a sphere swept along a ray (colliders it starts inside are not reported).
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                    float maxDistance, int layerMask, QueryTriggerInteraction triggers);
    /// Colliders touching or inside a sphere, in the order the world finds them.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask,
                                         QueryTriggerInteraction triggers);

    /// Who gets debug lines; `DrawDebug` hands over every collider's outline, joints and contacts.
    void SetDebugDrawSink(DebugLineSink sink);
    /// When on, `Render` calls `DrawDebug` every frame.
    void SetDebugDrawEnabled(bool on);
    void DrawDebug();

    /// Builds what changed since the last step (bodies, colliders, joints). Steps and queries call it.
    void Flush();
    int BodyCount() const;
    int ColliderCount() const;
    /// Contact manifolds Bullet holds (touching pairs and pairs close to touching).
    int ManifoldCount() const;

    /// Where step time goes: the whole engine step (sync, springs, Bullet, write-back, contact
    /// events) and Bullet's own stepSimulation inside it. Benchmarks read the ratio of the two.
    struct StepTimes {
        int64_t steps = 0;
        double engineSeconds = 0;
        double bulletSeconds = 0;
    };
    const StepTimes& Times() const;
    void ResetTimes();

    void BeginFrame() override;
    void PhysicsStep(float stepLength) override;
    void AfterLateUpdate() override;
    void Render() override;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;
    friend class CharacterController;
    friend struct PhysicsWorldImpl;
    std::unique_ptr<PhysicsWorldImpl> _impl;
};

/// Static entry points to the current world's queries and settings; without a world, queries hit nothing.
class Physics {
public:
    static constexpr float Infinity = 1e30f;

    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, int layerMask = LayerMask::AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        int layerMask = LayerMask::AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
        int layerMask = LayerMask::AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, int layerMask = LayerMask::AllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, int layerMask = LayerMask::AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
};

}  // namespace engine
