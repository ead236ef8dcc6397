#pragma once
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/Ragdoll/IRagdolledBone.h"

namespace game {

/// One blow: where it came from and struck, what made it, how much it costs and which part it hit.
struct HitData {
    HitData() = default;
    /// A blow of damage 1.
    HitData(const engine::Vector3& from, const engine::Vector3& hitPoint, engine::Collider* hitCollider,
            IRagdolledBone* hitedBone)
        : HitData(from, hitPoint, hitCollider, 1.0f, hitedBone) {}
    HitData(const engine::Vector3& from, const engine::Vector3& hitPoint, engine::Collider* hitCollider,
            float damage, IRagdolledBone* hitedBone)
        : From(from), HitPoint(hitPoint), HitCollider(hitCollider), Damage(damage), HitedBone(hitedBone) {}

    /// World position the blow comes from.
    engine::Vector3 From{0};
    /// World position struck.
    engine::Vector3 HitPoint{0};
    /// The collider that made the contact; may be empty.
    engine::Ref<engine::Collider> HitCollider;
    /// Health to take away.
    float Damage = 1;
    /// The struck body part; may be empty.
    engine::Ref<IRagdolledBone> HitedBone;

    /// Whether the damage and both points are finite numbers: a blow computed from a broken body or
    /// a bad tuning value carries a NaN or an infinity, which would poison a unit's health for good.
    bool IsFinite() const {
        return std::isfinite(Damage) && engine::math::IsFinite(From) && engine::math::IsFinite(HitPoint);
    }
};

}  // namespace game
