#pragma once
// The turn: while active the enemy turns about the vertical toward `LookAtPoint` (pulled one unit
// toward the camera, so it faces a little out of the play plane) at `CurrentRotateSpeed`. Within
// 4 degrees it clears "Rotate" and asks the graph for "Move".
#include "game/Units/Behavior/EnemyBehaviour.h"

#include "engine/content/Reflection.h"

namespace game {

class StrongEnemyRotateBeahviour : public EnemyBehaviour {
public:
    /// Below this angle to the wanted facing the turn is done.
    static constexpr float kFacedDegrees = 4.0f;

    static void Reflect(engine::TypeBuilder<StrongEnemyRotateBeahviour>& t) { t.Base<EnemyBehaviour>(); }

protected:
    void Start() override;
    void OnEnter() override;
    void ControllerUpdate() override;

    BehaviourControllerParameter* _rotateParameter = nullptr;
};

}  // namespace game
