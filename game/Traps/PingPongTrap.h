#pragma once
// The saw that slides back and forth between two points, resting at each end; its sparks trail
// behind it.
#include "engine/core/Ref.h"
#include "game/Traps/Trap.h"

namespace engine {
class Transform;
}

namespace game {

class TrapDamager;

class PingPongTrap : public Trap {
public:
    /// The side the saw is heading away from: true while at or leaving point 1.
    bool Side() const { return _side; }

    static void Reflect(engine::TypeBuilder<PingPongTrap>& t);

protected:
    void Start() override;

private:
    engine::Routine CorStart();

    float _speed = 0;
    float _delay = 0;
    bool _side = false;
    engine::Ref<TrapDamager> _trapDamager;
    engine::Ref<engine::Transform> _saw;
    engine::Ref<engine::Transform> _point1;
    engine::Ref<engine::Transform> _point2;
    engine::Ref<engine::Transform> _sparks;
};

}  // namespace game
