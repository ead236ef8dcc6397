#pragma once
// Base of what the hero picks up in a level by touching it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class Collectable : public engine::Component {
public:
    bool IsCollected() const { return _isCollected; }
    virtual void Collect() = 0;

    static void Reflect(engine::TypeBuilder<Collectable>&) {}

protected:
    Collectable() = default;
    void Awake() override;
    /// Waits 3 s of game time (the pop-up plays), then removes the pick-up.
    virtual engine::Routine CorDestroy();

    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Animator> _animator;
    bool _isCollected = false;
};

}  // namespace game
