/*
 * Gives the button on the same object one press action, which ends the current level as a defeat.
 */
#include "game/Interface/HomeButton.h"

#include "game/GameManager/GameController.h"
#include "game/GameManager/LevelController.h"
#include "game/Interface/CustomButton.h"

namespace game {

void HomeButton::Start() {
    _customButton.Reset(GetComponent<CustomButton>());
    LevelController* level = GameController::CurrentLevel();
    if (!_customButton || !level) return;
    ActionList actions;
    engine::Ref<LevelController> target(level);
    // The reference is tested when the button is pressed, not just here.
    actions.AddListener([target] {
        if (target) target->DefeetImmediate();
    });
    _customButton->SetButton(actions, "");
}

}  // namespace game
