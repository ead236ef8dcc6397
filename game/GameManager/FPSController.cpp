/*
 * Passes the configured frame cap to the engine on Awake.
 */
#include "game/GameManager/FPSController.h"

#include "engine/time/Time.h"

namespace game {

void FPSController::Awake() {
    engine::Time::SetTargetFrameRate(_maxFPS);
}

}  // namespace game
