#pragma once
// The flight: while active the boss rides its path at `_speed` units of path length per second,
// looking a little ahead along it. The path is taken out of the boss when it starts, so the curve
// stays where it was authored instead of flying with the boss. Leaving the node freezes the boss on
// the path; coming back continues from the same distance.
#include "engine/core/Ref.h"
#include "game/Units/Behavior/EnemyBehaviour.h"

namespace engine {
class CurvePath;
}

namespace game {

class FlyMoveBehaviour : public EnemyBehaviour {
public:
    /// Distance flown along the path.
    float pathDistance = 0;

    static void Reflect(engine::TypeBuilder<FlyMoveBehaviour>& t);

protected:
    void Start() override;
    void ControllerUpdate() override;

    engine::Ref<engine::CurvePath> _flightPath;
    float _speed = 2;
};

}  // namespace game
