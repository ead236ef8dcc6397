/*
 * Filters contacts down to hero bones and deals at most one blow per hit delay. The collision and
 * trigger callbacks feed CollisionControll, which checks _timeNextHit, finds the bone through
 * HeroBoneOn and calls the virtual Hit. The stay callbacks matter as much as the enter ones: they
 * hurt a hero who remains in contact once the delay runs out.
 */
#include "game/Traps/TrapDamager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/time/Time.h"
#include "game/HitSystem/PlayerBone.h"
#include "game/HitSystem/UnitLayers.h"

namespace game {

PlayerBone* HeroBoneOn(engine::GameObject* other) {
    if (!other || other->Layer() != UnitLayers::HeroBones) return nullptr;
    return other->GetComponent<PlayerBone>();
}

void TrapDamager::Awake() {
    _collider = GetComponent<engine::Collider>();
}

void TrapDamager::Start() {
    // Dangerous from the first step until someone switches it off.
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(true);
}

void TrapDamager::Init(float hitDelay, float damage) {
    _hitDelay = hitDelay;
    _damage = damage;
    // Clears a delay still running from an earlier blow.
    _timeNextHit = 0;
}

void TrapDamager::CollisionControll(engine::GameObject* other) {
    // With a delay of 1.5, a blow at 4 s blocks contacts until 5.5 s, when the next one counts.
    if (engine::Time::GameTime() < _timeNextHit) return;
    if (PlayerBone* bone = HeroBoneOn(other)) Hit(bone);
}

HitData TrapDamager::MakeHit() const {
    const engine::Vector3 at = transform()->Position();
    return HitData(at, at, _collider.Get(), _damage, nullptr);
}

void TrapDamager::Hit(PlayerBone* bone) {
    bone->Hit(MakeHit());
    _timeNextHit = engine::Time::GameTime() + _hitDelay;
}

void TrapDamager::OnCollisionEnter(const engine::Collision& collision) {
    CollisionControll(collision.gameObject);
}

void TrapDamager::OnCollisionStay(const engine::Collision& collision) {
    CollisionControll(collision.gameObject);
}

void TrapDamager::OnTriggerEnter(engine::Collider* other) {
    // A null collider becomes a null object, which HeroBoneOn rejects.
    CollisionControll(other ? other->gameObject() : nullptr);
}

void TrapDamager::OnTriggerStay(engine::Collider* other) {
    CollisionControll(other ? other->gameObject() : nullptr);
}

}  // namespace game
