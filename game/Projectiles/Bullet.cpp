/*
 * Flies a pooled projectile, ends the flight on contact or age, and hands the object back to its
 * pool. Init starts two routines: CorMove advances it on each physics step, while CorLifeTime
 * waits out its life and then shrinks it. A strike and a finished shrink both lead to
 * ReturnToPool, which stops the movement and starts a short parking wait before the pool gets the
 * bullet back. _inPool marks that stage, so late contacts are ignored until Init or Reset clears
 * it.
 */
#include "game/Projectiles/Bullet.h"

#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"
#include "game/Audio/GameSounds.h"
#include "game/Effects/EffectsManager.h"
#include "game/HitSystem/HitData.h"
#include "game/HitSystem/PlayerBone.h"
#include "game/HitSystem/UnitLayers.h"
#include "game/Pools/ElementsPool.h"
#include "game/Units/PlayerController.h"

namespace game {

void Bullet::Reflect(engine::TypeBuilder<Bullet>& t) {
    t.Field("_projectileType", &Bullet::_projectileType).Field("_strikeEffect", &Bullet::_strikeEffect);
}

void Bullet::OnEnable() {
    // A bullet stays listed until its object is switched off, so also during the parking wait.
    // OnDisable must mirror this, or the list would keep parked bullets.
    s_live.push_back(this);
}

void Bullet::OnDisable() {
    std::erase(s_live, this);
}

void Bullet::Awake() {
    // Has to be read before the first flight, since shrinking and ReturnToPool overwrite the
    // scale; Init and Reset restore it from here.
    _startScale = transform()->LocalScale();
    _collider.Reset(GetComponent<engine::Collider>());
}

void Bullet::Set(Pool* pool) {
    // The cast gives null for another kind of pool; CorWaitReturn then only hides the bullet.
    _pool.Reset(dynamic_cast<ElementsPool*>(pool));
    if (pool) transform()->SetParent(pool->transform());
    gameObject()->SetActive(false);
}

void Bullet::Reset() {
    transform()->SetLocalScale(_startScale);
    _inPool = false;
}

void Bullet::Init(const engine::Vector3& from, const engine::Vector3& direction, float speed, float lifeTime,
                  float damage, float pushForce) {
    _inPool = false;
    // Hiding ends the object's routines, so it is made active before the new ones start.
    gameObject()->SetActive(true);
    transform()->SetLocalScale(_startScale);
    _move = true;
    _pushForce = pushForce;
    transform()->SetPosition(from);
    _direction = direction;
    _speed = speed;
    _damage = damage;
    // A zero direction gives nothing to look along, so the previous rotation stays.
    if (glm::dot(direction, direction) > 0) transform()->SetRotation(engine::math::LookRotation(direction));
    if (EffectsManager* effects = EffectsManager::Instance())
        if (engine::GameObject* effect = effects->CreateEffect(EffectType::Shoot, from))
            effect->transform()->SetRotation(transform()->Rotation());
    RecordFired();
    // Clears the handle of an earlier flight, so the running check in StartParking concerns this
    // flight alone.
    _parking = {};
    StartCoroutine(CorLifeTime(lifeTime));
    StartCoroutine(CorMove());
    // ReturnToPool left the collider off. It comes back only once scale and position are set, so
    // it does not touch anything at the old place or with no size.
    if (engine::Collider* c = _collider.Get()) c->SetEnabled(true);
}

void Bullet::RecordFired() const {
    engine::EventLog::Record("ProjectileFired", {{"type", ProjectileTypeName(_projectileType)}});
    GameSounds::Play("Fired." + ProjectileTypeName(_projectileType), transform()->Position());
}

engine::Routine Bullet::CorMove() {
    while (_move) {
        co_await engine::WaitForFixedUpdate();
        // ReturnToPool may have cleared _move during the wait; without this second check the
        // bullet would take one more step after its strike.
        if (!_move) break;
        const engine::Vector3 position = transform()->Position();
        float length = _speed * engine::Time::FixedDeltaTime();
        // A fast bullet would step over a thin body part or wall between two physics steps and never
        // touch it: it stops on the first such surface ahead, and the next step sees the contact.
        engine::RaycastHit hit;
        constexpr int kStoppers =
            (1 << UnitLayers::HeroBones) | (1 << UnitLayers::StopsBullets) | (1 << UnitLayers::HurtsEnemies);
        // With a direction of length 1, a speed of 50 and a step of 0.02 s the bullet covers 1
        // unit; a wall 0.3 ahead cuts that to 0.3. A hit at 0.0001 or nearer does not shorten the
        // step, as that would all but hold the bullet in place.
        if (length > 0 &&
            engine::Physics::Raycast(position, _direction, hit, length, kStoppers,
                                     engine::QueryTriggerInteraction::Ignore) &&
            hit.distance > 1e-4f)
            length = hit.distance;
        transform()->SetPosition(position + _direction * length);
    }
}

engine::Routine Bullet::CorLifeTime(float lifeTime) {
    co_await engine::WaitForSeconds(lifeTime);
    while (true) {
        co_await engine::WaitForEndOfFrame();
        const engine::Vector3 scale = transform()->LocalScale();
        // A strike during the wait has already set the scale to zero through ReturnToPool; calling
        // it again starts no second parking while the first runs. The test uses the squared
        // length, so the limit is a scale vector shorter than 0.00001.
        if (glm::dot(scale, scale) < 1e-10f) {
            ReturnToPool();
            co_return;
        }
        const engine::Vector3 smaller =
            engine::math::MoveTowards(scale, engine::Vector3(0), kShrinkSpeed * engine::Time::DeltaTime());
        // Stop as the scale reaches nothing: a collider of no size can't be in the physics world.
        if (glm::dot(smaller, smaller) < 1e-10f) {
            ReturnToPool();
            co_return;
        }
        transform()->SetLocalScale(smaller);
    }
}

void Bullet::ReturnToPool() {
    // Set first, so contacts reported from here on are turned away by CollistionControll.
    _inPool = true;
    // The collider goes before the scale, so no step sees a collider of no size.
    if (engine::Collider* c = _collider.Get()) c->SetEnabled(false);
    transform()->SetLocalScale(engine::Vector3(0));
    _move = false;
    StartParking();
}

void Bullet::StartParking() {
    // One parking wait at a time, so the pool is not handed the same bullet twice when a strike
    // and the end of its life fall together.
    if (_parking.IsRunning()) return;
    _parking = StartCoroutine(CorWaitReturn());
}

engine::Routine Bullet::CorWaitReturn() {
    co_await engine::WaitForSeconds(kParkDelay);
    _inPool = true;
    ElementsPool* pool = _pool.Get();
    // Hiding ends every routine of the projectile, this one included: the pool is told first.
    if (pool) pool->AddElement(this);
    gameObject()->SetActive(false);
}

void Bullet::OnCollisionEnter(const engine::Collision& collision) {
    CollistionControll(collision.collider);
}

// Lasting contact goes through the same check as a new one; after the first strike _inPool turns
// the rest away.
void Bullet::OnCollisionStay(const engine::Collision& collision) {
    CollistionControll(collision.collider);
}

// Lets the layer decide. A body part with a PlayerBone takes the damage, the two stopping layers
// only end the flight, and for other contacts the method returns early, leaving the bullet in
// flight.
void Bullet::CollistionControll(engine::Collider* collider) {
    if (_inPool || !collider) return;
    engine::GameObject* other = collider->gameObject();
    const int layer = other->Layer();
    if (layer == UnitLayers::HeroBones) {
        PlayerBone* bone = other->GetComponent<PlayerBone>();
        if (!bone) return;
        const engine::Vector3 position = transform()->Position();
        bone->Hit(
            HitData(position, other->transform()->Position(), collider, _damage, bone->RagdolledBone()));
        // The push follows the flight, not the line to the body part: a force of 5 along (1, 0, 0)
        // pushes by (5, 0, 0). A unit that is not a PlayerController takes the hit without a push.
        if (auto* hero = dynamic_cast<PlayerController*>(bone->Unit())) hero->Push(_direction * _pushForce);
    } else if (layer != UnitLayers::StopsBullets && layer != UnitLayers::HurtsEnemies) {
        return;
    }
    const engine::Vector3 position = transform()->Position();
    ReturnToPool();
    engine::EventLog::Record("ProjectileStruck", {{"type", ProjectileTypeName(_projectileType)}});
    if (EffectsManager* effects = EffectsManager::Instance()) effects->CreateEffect(_strikeEffect, position);
}

}  // namespace game
