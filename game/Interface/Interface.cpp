/*
 * Waits for the level's start event, then switches on the listed elements and stops listening.
 * Without a current level at Start nothing is subscribed, so the elements are left as they were.
 */
#include "game/Interface/Interface.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "game/GameManager/GameController.h"
#include "game/GameManager/LevelController.h"
#include "game/Interface/InterfaceElement.h"

namespace game {

void Interface::Reflect(engine::TypeBuilder<Interface>& t) {
    t.Field("_activateElements", &Interface::_activateElements);
}

void Interface::Start() {
    if (LevelController* level = GameController::CurrentLevel()) {
        // Kept so that later unsubscribing goes to this same controller, whatever CurrentLevel
        // returns by then.
        _level.Reset(level);
        level->LevelStarted.Subscribe(this, &Interface::OnLevelStarted);
    }
}

void Interface::OnDestroy() {
    if (LevelController* level = _level.Get()) level->LevelStarted.Unsubscribe(this, &Interface::OnLevelStarted);
}

void Interface::OnLevelStarted() {
    for (const auto& element : _activateElements)
        if (element) element->gameObject()->SetActive(true);
    if (LevelController* level = _level.Get()) level->LevelStarted.Unsubscribe(this, &Interface::OnLevelStarted);
}

}  // namespace game
