#pragma once
// Base of the moving traps: the damage and hit delay its damager gets when the trap starts.
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace game {

class Trap : public engine::Component {
public:
    float Damage() const { return _damage; }
    float HitDelay() const { return _hitDelay; }

    static void Reflect(engine::TypeBuilder<Trap>& t);

protected:
    Trap() = default;

    float _damage = 0;
    float _hitDelay = 0;
    engine::Ref<engine::Collider> _colider;
};

}  // namespace game
