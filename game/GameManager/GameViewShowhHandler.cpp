#include "game/GameManager/GameViewShowhHandler.h"

#include "engine/core/Log.h"
#include "game/GameManager/GameController.h"
#include "game/GameManager/LevelController.h"

namespace game {

void GameViewShowhHandler::Call() {
    if (_isCalled) return;
    LevelController* level = GameController::CurrentLevel();
    if (!level) {
        // Not marked as called: the view can still be announced once a controller is there.
        engine::Log::Warning("GameViewShowhHandler: no level controller to show the game view to");
        return;
    }
    level->ShowGameView();
    _isCalled = true;
}

}  // namespace game
