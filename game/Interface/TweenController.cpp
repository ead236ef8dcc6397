/*
 * Stops tweens of all objects, not just its own, on destruction.
 */
#include "game/Interface/TweenController.h"

#include "engine/tween/Tweens.h"

namespace game {

void TweenController::OnDestroy() {
    engine::Tweens::KillAll(false);
}

}  // namespace game
