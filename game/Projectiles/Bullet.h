#pragma once
// A straight projectile (bullet or plasma bolt): flies at constant speed, hurts and pushes the hero
// part it meets, stops at objects that stop bullets (layers 29 and 23), passes through everything
// else, and parks in its pool 2 s after it stopped. Never destroyed during play.
#include <vector>

#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/Effects/EffectType.h"
#include "game/Pools/IPoolElement.h"
#include "game/Projectiles/ProjectileType.h"

namespace engine {
class Collider;
}

namespace game {

class ElementsPool;

class Bullet : public engine::Component, public IPoolElement {
public:
    /// Seconds a stopped projectile waits before it parks.
    static constexpr float kParkDelay = 2;
    /// Scale lost per second once the life is over.
    static constexpr float kShrinkSpeed = 5;

    /// Back to its start scale, out of the pool.
    void Reset() override;
    /// Belongs to `pool` (when it is an ElementsPool): parented under it and hidden.
    void Set(Pool* pool) override;
    void Begin() override {}
    /// Stops: scale zero, no flight, collider off; parks 2 s later.
    void ReturnToPool() override;
    /// Launches from `from` along the unit vector `direction`.
    virtual void Init(const engine::Vector3& from, const engine::Vector3& direction, float speed,
                      float lifeTime, float damage, float pushForce);

    game::ProjectileType ProjectileType() const { return _projectileType; }
    /// Parked (or stopped and about to park).
    bool InPool() const { return _inPool; }
    /// In flight.
    bool Moving() const { return _move; }
    const engine::Vector3& Direction() const { return _direction; }
    /// Every projectile on an active object, in the order they became active (no scene search).
    static const std::vector<Bullet*>& Live() { return s_live; }

    /// The contact rule, for every physics step in which `collider` touches the projectile.
    virtual void CollistionControll(engine::Collider* collider);

    void OnTriggerEnter(engine::Collider* other) override { CollistionControll(other); }
    void OnTriggerStay(engine::Collider* other) override { CollistionControll(other); }
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

    static void Reflect(engine::TypeBuilder<Bullet>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// After `lifeTime` seconds the projectile shrinks to nothing and stops.
    virtual engine::Routine CorLifeTime(float lifeTime);
    /// Moves along the direction every physics step while in flight.
    virtual engine::Routine CorMove();
    /// Waits the park delay, then hides the projectile and hands it back to its pool.
    virtual engine::Routine CorWaitReturn();
    /// Starts the parking wait unless one runs already.
    void StartParking();
    /// Records the launch in the event log.
    void RecordFired() const;

    static inline std::vector<Bullet*> s_live;
    game::ProjectileType _projectileType = game::ProjectileType::Bullet;
    EffectType _strikeEffect = EffectType::BulletStrike;

    engine::Vector3 _direction{0, 0, 1};
    float _speed = 0;
    float _damage = 0;
    float _pushForce = 0;
    bool _move = false;
    engine::Ref<engine::Collider> _collider;
    bool _inPool = true;
    engine::Ref<ElementsPool> _pool;
    engine::Vector3 _startScale{1};
    engine::RoutineHandle _parking;
};

}  // namespace game
