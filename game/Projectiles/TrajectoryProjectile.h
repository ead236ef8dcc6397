#pragma once
// A thrown bomb: launched by one step's force and flown by gravity and the physics engine; its
// contacts follow the bullet's rule.
#include "engine/core/Ref.h"
#include "game/Projectiles/Bullet.h"

namespace engine {
class Rigidbody;
class TrailRenderer;
}  // namespace engine

namespace game {

class TrajectoryProjectile : public Bullet {
public:
    void Init(const engine::Vector3& from, const engine::Vector3& direction, float speed, float lifeTime,
              float damage, float pushForce) override;
    void ReturnToPool() override;

    static void Reflect(engine::TypeBuilder<TrajectoryProjectile>& t);

protected:
    void Awake() override;

    engine::Ref<engine::TrailRenderer> _trailRenderer;
    engine::Ref<engine::Rigidbody> _rigidbody;
};

}  // namespace game
