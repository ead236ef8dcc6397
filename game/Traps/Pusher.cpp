/*
 * Turns a collision with a hero body part into a push of fixed strength against the relative
 * velocity, with a sound and an optional web release.
 */
#include "game/Traps/Pusher.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/core/Transform.h"
#include "game/Audio/GameSounds.h"
#include "game/HitSystem/PlayerBone.h"
#include "game/Traps/TrapDamager.h"
#include "game/Units/PlayerController.h"

namespace game {

namespace {
constexpr float kStill = 0.00001f;
}

void Pusher::CollisionControll(engine::GameObject* other, const engine::Vector3& relativeVelocity) {
    PlayerBone* bone = HeroBoneOn(other);
    if (!bone) return;
    auto* hero = dynamic_cast<PlayerController*>(bone->Unit());
    if (!hero) return;
    const float speed = glm::length(relativeVelocity);
    // Guards the division when there is hardly any motion; the push is then zero. Otherwise only
    // direction counts: a velocity of (0, -4, 0) and a force of 10 push by (0, 10, 0), while the
    // speed of 4 goes to the sound alone.
    const engine::Vector3 back = speed < kStill ? engine::Vector3(0) : -relativeVelocity / speed;
    hero->Push(back * _pushForce);
    GameSounds::Play("Bumper", transform()->Position(), speed);
    if (_disconnect) hero->ShotDown();
}

void Pusher::OnCollisionEnter(const engine::Collision& collision) {
    CollisionControll(collision.gameObject, collision.relativeVelocity);
}

}  // namespace game
