#pragma once
// The teleport: each entry waits `_teleportDelay`, then the boss vanishes in a burst and reappears
// at the next waypoint of its loop. "Move" is true while it waits and false once it has landed.
#include "game/Units/Behavior/StrongEnemyMoveBeahviour.h"

namespace game {

class TeleportMoveBehaviour : public StrongEnemyMoveBeahviour {
public:
    /// Teleports at once and stops this node's waits (for editor-configured events).
    void MoveImmediate();

    static void Reflect(engine::TypeBuilder<TeleportMoveBehaviour>& t);

protected:
    void OnEnter() override;

    engine::Routine CorTeleport();
    void Teleport();

    float _teleportDelay = 3;
};

}  // namespace game
