#pragma once
#include "engine/content/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

/// A breakable object: the first contact from a layer that may break it swaps it for its broken version.
class Destructable : public engine::Component {
public:
    /// Raised once, when it breaks.
    engine::Event<> Destructed;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<Destructable>& t) {
        t.Field("_destructed", &Destructable::_destructed);
    }

protected:
    void Awake() override;

private:
    void TryDestruct(engine::GameObject* other);

    engine::Ref<engine::GameObject> _destructed;
};

}  // namespace game
