#include "game/Projectiles/TrajectoryProjectile.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"

namespace game {

void TrajectoryProjectile::Reflect(engine::TypeBuilder<TrajectoryProjectile>& t) {
    t.Base<Bullet>().Field("_trailRenderer", &TrajectoryProjectile::_trailRenderer);
}

void TrajectoryProjectile::Awake() {
    Bullet::Awake();
    _rigidbody.Reset(GetComponent<engine::Rigidbody>());
}

void TrajectoryProjectile::Init(const engine::Vector3& from, const engine::Vector3& direction, float speed,
                                float lifeTime, float damage, float pushForce) {
    _inPool = false;
    // Shown first: a bomb from a pool whose template is kept hidden wakes (and finds its body and
    // collider) only now.
    gameObject()->SetActive(true);
    if (engine::TrailRenderer* trail = _trailRenderer.Get()) trail->Clear();
    engine::Rigidbody* body = _rigidbody.Get();
    if (body) {
        body->SetVelocity(engine::Vector3(0));
        body->SetUseGravity(true);
    }
    if (engine::Collider* c = _collider.Get()) c->SetEnabled(true);
    transform()->SetLocalScale(_startScale);
    _move = true;
    _pushForce = pushForce;
    _direction = direction;
    transform()->SetPosition(from);
    _speed = speed;
    _damage = damage;
    // A parked bomb's body still holds its old pose; it must start from the muzzle.
    if (body) {
        body->MovePosition(from);
        // The launch force acts over one physics step. Given as the velocity it leaves behind, so a
        // body the physics world rebuilds on waking (as a parked bomb's is) can't lose it.
        const float mass = body->Mass() > 0 ? body->Mass() : 1;
        body->SetVelocity(direction * speed * engine::Time::FixedDeltaTime() / mass);
    }
    RecordFired();
    _parking = {};
    StartCoroutine(CorLifeTime(lifeTime));
}

void TrajectoryProjectile::ReturnToPool() {
    // Marked at once, so other contacts of the same step neither hit again nor park it twice.
    _inPool = true;
    if (engine::TrailRenderer* trail = _trailRenderer.Get()) trail->Clear();
    if (engine::Collider* c = _collider.Get()) c->SetEnabled(false);
    transform()->SetLocalScale(engine::Vector3(0));
    _move = false;
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetVelocity(engine::Vector3(0));
        body->SetUseGravity(false);
    }
    StopAllCoroutines();
    _parking = {};
    StartParking();
}

}  // namespace game
