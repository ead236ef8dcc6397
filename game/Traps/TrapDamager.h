#pragma once
// Hurts heroes whose body parts touch its collider, at most once per hit delay whichever hero it is.
#include "engine/content/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/HitSystem/HitData.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class PlayerBone;

class TrapDamager : public engine::Component {
public:
    /// Sets the hit delay and the damage, and lets the next contact hurt at once.
    void Init(float hitDelay, float damage);
    /// Hurts `other` when the delay has passed and it is a hero body part on the hero layer.
    virtual void CollisionControll(engine::GameObject* other);
    /// Passes one blow from the damager to `bone` and starts the delay.
    virtual void Hit(PlayerBone* bone);

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;

    /// The damaging collider (on the same object).
    engine::Collider* DamageCollider() const { return _collider.Get(); }
    float Damage() const { return _damage; }
    float HitDelay() const { return _hitDelay; }
    /// Game time before which the damager hurts nobody.
    float TimeNextHit() const { return _timeNextHit; }

    static void Reflect(engine::TypeBuilder<TrapDamager>& t) {
        t.Field("_damage", &TrapDamager::_damage)
            .Field("_hitDelay", &TrapDamager::_hitDelay)
            .Field("_timeNextHit", &TrapDamager::_timeNextHit);
    }

protected:
    void Awake() override;
    void Start() override;
    /// The blow every damager deals: from and at the damager, made by its collider.
    HitData MakeHit() const;

    engine::Ref<engine::Collider> _collider;
    float _damage = 0;
    float _hitDelay = 0;
    float _timeNextHit = 0;
};

/// The hero body part `other` carries when it is on the hero layer, else null.
PlayerBone* HeroBoneOn(engine::GameObject* other);

}  // namespace game
