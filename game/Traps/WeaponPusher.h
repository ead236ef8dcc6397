#pragma once
#include "game/Traps/Pusher.h"

#include "engine/content/Reflection.h"

namespace game {

/// A bumper on a weapon: throws any hero whose body part it touches straight away from itself.
class WeaponPusher : public Pusher {
public:
    /// Pushes the hero of the body part `other` carries away from the bumper (any layer).
    void CollisionControll(engine::GameObject* other);

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<WeaponPusher>& t) { t.Base<Pusher>(); }
};

}  // namespace game
