#pragma once
// A burst: after the animation delay, `_shotCount` shots in a row, `_shotDelay` apart, each aimed
// afresh at the target hero's hips.
#include "game/Units/Behavior/RangeAttack.h"

#include "engine/content/Reflection.h"

namespace game {

class ShotBurst : public RangeAttack {
public:
    static void Reflect(engine::TypeBuilder<ShotBurst>& t) {
        t.Base<RangeAttack>()
            .Field("_shotCount", &ShotBurst::_shotCount)
            .Field("_shotDelay", &ShotBurst::_shotDelay);
    }

protected:
    engine::Routine CorAttackAnimation() override;

    int _shotCount = 3;
    float _shotDelay = 0.2f;
};

}  // namespace game
