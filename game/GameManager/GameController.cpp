/*
 * Publishes the scene's controller through a static reference and finds the current level through
 * it on demand. Awake also installs the link that hands out the level-end events.
 */
#include "game/GameManager/GameController.h"

#include <stdexcept>

#include "engine/core/Runtime.h"
#include "game/GameManager/LevelController.h"
#include "game/Inputs/GameplayLinks.h"

namespace game {

LevelController* GameController::CurrentLevel() {
    GameController* gc = Instance();
    return gc ? gc->LevelContoller() : nullptr;
}

void GameController::Awake() {
    // Checked before `_instance` is set, so a controller that throws here never publishes itself.
    if (engine::Runtime::Get().FindObjectsOfType<GameController>().size() > 1)
        throw std::runtime_error("There are more then 1 GameControllers on the Scene!");
    _levelContoller.Reset(GetComponent<LevelController>());
    _instance.Reset(this);
    // The touch and web components follow the level's end through this link.
    GameplayLinks::LevelFinish = [] {
        LevelFinishEvents events;
        if (LevelController* level = CurrentLevel()) {
            events.Owner.Reset(level);
            events.LevelWin = &level->LevelWin;
            events.LevelFeild = &level->LevelFeild;
        }
        return events;
    };
}

void GameController::OnDestroy() {
    // Leaves the static alone when it names another controller.
    if (_instance.Get() == this) _instance.Reset();
}

}  // namespace game
