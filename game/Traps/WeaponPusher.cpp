/*
 * Turns a solid contact or a trigger overlap with a hero's body part into a push. Both callbacks
 * only extract the touched game object, and CollisionControll does the rest.
 */
#include "game/Traps/WeaponPusher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/HitSystem/PlayerBone.h"
#include "game/Units/PlayerController.h"

namespace game {

void WeaponPusher::CollisionControll(engine::GameObject* other) {
    PlayerBone* bone = other ? other->GetComponent<PlayerBone>() : nullptr;
    if (!bone) return;
    auto* hero = dynamic_cast<PlayerController*>(bone->Unit());
    if (!hero) return;
    // The direction ends at the hero's own position, not at the touched bone, so every bone gives
    // the same push.
    const engine::Vector3 away = engine::math::SafeNormalize(hero->Position() - transform()->Position());
    hero->Push(away * _pushForce);
    if (_disconnect) hero->ShotDown();
}

void WeaponPusher::OnCollisionEnter(const engine::Collision& collision) {
    CollisionControll(collision.gameObject);
}

void WeaponPusher::OnTriggerEnter(engine::Collider* other) {
    CollisionControll(other ? other->gameObject() : nullptr);
}

}  // namespace game
