#pragma once
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

/// A kill volume: whatever touches it, or enters it when it is a trigger, is destroyed; a unit it
/// belongs to dies.
class Destroyer : public engine::Component {
public:
    /// Kills the unit `object` belongs to (if any), then destroys `object` at the end of the frame.
    void DestoroyObject(engine::GameObject* object);

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<Destroyer>&) {}
};

}  // namespace game
