#pragma once
// Declares the balance lost when the enemy no longer stands: after a settling second, its character
// controller is pressed down every frame, and an enemy still floating 0.1 s after a frame found it
// floating gets "BalanceIsLost".
#include "engine/content/Reflection.h"
#include "engine/time/Routine.h"
#include "game/Units/Behavior/EnemyBehaviour.h"

namespace game {

class EnemyGroundChecker : public EnemyBehaviour {
public:
    /// Seconds a floating enemy is given to touch down again.
    static constexpr float kConfirmDelay = 0.1f;
    /// Seconds after entry before the checks begin.
    static constexpr float kSettleTime = 1;

    static void Reflect(engine::TypeBuilder<EnemyGroundChecker>& t) {
        t.Base<EnemyBehaviour>().Field("_gravity", &EnemyGroundChecker::_gravity);
    }

protected:
    void OnEnter() override;
    void OnExit() override;

private:
    engine::Routine CorGround();
    engine::Routine CorConfirm();
    /// Presses the controller down by one frame of `_gravity`; whether it stands afterwards.
    bool PressDown();

    float _gravity = 9.81f;
    engine::RoutineHandle _ground;
};

}  // namespace game
