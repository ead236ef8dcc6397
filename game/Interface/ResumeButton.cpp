/*
 * Wires a tap on the button to the level's SetPauseOff, once, in Start; without a CustomButton or
 * a level it stays unwired.
 */
#include "game/Interface/ResumeButton.h"

#include "engine/content/Reflection.h"
#include "game/GameManager/LevelController.h"
#include "game/Interface/CustomButton.h"

namespace game {

void ResumeButton::Reflect(engine::TypeBuilder<ResumeButton>& t) {
    t.Base<InterfaceElement>();
}

void ResumeButton::Start() {
    InterfaceElement::Start();
    _customButton.Reset(GetComponent<CustomButton>());
    if (!_customButton || !Level()) return;
    ActionList actions;
    engine::Ref<LevelController> target(Level());
    actions.AddListener([target] {
        if (target) target->SetPauseOff();
    });
    _customButton->SetButton(actions, "");
}

}  // namespace game
