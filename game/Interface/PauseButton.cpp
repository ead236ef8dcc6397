/*
 * Wires a tap on the button to the level's SetPauseOn, then follows the level's PauseOn and
 * PauseOff events to hide and show itself. Without a level nothing is wired; without a
 * CustomButton the events are still followed.
 */
#include "game/Interface/PauseButton.h"

#include "engine/content/Reflection.h"
#include "game/GameManager/LevelController.h"
#include "game/Interface/CustomButton.h"

namespace game {

void PauseButton::Reflect(engine::TypeBuilder<PauseButton>& t) {
    t.Base<InterfaceElement>();
}

void PauseButton::Start() {
    InterfaceElement::Start();
    _customButton.Reset(GetComponent<CustomButton>());
    LevelController* level = Level();
    if (!level) return;
    if (_customButton) {
        ActionList actions;
        // The listener keeps a Ref, tested at tap time, since the level may be gone by then.
        engine::Ref<LevelController> target(level);
        actions.AddListener([target] {
            if (target) target->SetPauseOn();
        });
        _customButton->SetButton(actions, "");
    }
    level->PauseOn.Subscribe(this, &PauseButton::OnPauseOn);
    level->PauseOff.Subscribe(this, &PauseButton::OnPauseOff);
}

void PauseButton::OnDestroy() {
    InterfaceElement::OnDestroy();
    if (LevelController* level = Level()) {
        level->PauseOn.Unsubscribe(this, &PauseButton::OnPauseOn);
        level->PauseOff.Unsubscribe(this, &PauseButton::OnPauseOff);
    }
}

}  // namespace game
