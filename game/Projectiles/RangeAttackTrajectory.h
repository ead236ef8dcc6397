#pragma once
// A bomb volley: after the animation delay, one bomb per entry of `_angles` (launch force → angle in
// degrees about the depth axis from the line to the target hero's hips), all in the same frame.
#include "game/Save/SerializableDictionary.h"
#include "game/Units/Behavior/EnemyHitBeahviour.h"

namespace engine {
class Transform;
}

namespace game {

class RangeAttackTrajectory : public EnemyHitBeahviour {
public:
    static void Reflect(engine::TypeBuilder<RangeAttackTrajectory>& t);

protected:
    void Attack() override;
    /// Waits the animation delay, throws the volley and raises "AttackEnd".
    virtual engine::Routine CorThrow();

    float _projectileSpeed = 0;
    float _projectileLifeTime = 5;
    SerializableDictionary<float, float> _angles;
};

}  // namespace game
