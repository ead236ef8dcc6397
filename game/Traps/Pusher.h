#pragma once
// A bumper: throws a hero body part that runs into it back the way it came, and can make the hero
// let go of its web.
#include "engine/content/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

class Pusher : public engine::Component {
public:
    /// Pushes the hero of a hero body part on the hero layer against `relativeVelocity`.
    void CollisionControll(engine::GameObject* other, const engine::Vector3& relativeVelocity);

    void OnCollisionEnter(const engine::Collision& collision) override;

    float PushForce() const { return _pushForce; }
    bool Disconnect() const { return _disconnect; }

    static void Reflect(engine::TypeBuilder<Pusher>& t) {
        t.Field("_pushForce", &Pusher::_pushForce).Field("_disconnect", &Pusher::_disconnect);
    }

protected:
    float _pushForce = 0;
    bool _disconnect = false;
};

}  // namespace game
