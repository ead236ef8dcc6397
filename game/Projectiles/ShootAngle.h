#pragma once
// A fan: after the animation delay, one shot per angle of `_angles` (degrees about the depth axis
// from the line to the target hero's hips), all in the same frame.
#include <vector>

#include "game/Units/Behavior/RangeAttack.h"

#include "engine/content/Reflection.h"

namespace game {

class ShootAngle : public RangeAttack {
public:
    /// `aim` turned by `degrees` about the depth axis (positive turns +x toward +y), normalised.
    static engine::Vector3 Turn(const engine::Vector3& aim, float degrees);

    static void Reflect(engine::TypeBuilder<ShootAngle>& t) {
        t.Base<RangeAttack>().Field("_angles", &ShootAngle::_angles);
    }

protected:
    engine::Routine CorAttackAnimation() override;

    std::vector<float> _angles;
};

}  // namespace game
