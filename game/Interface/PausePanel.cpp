/*
 * Shows and hides the pause screen on the level's PauseOn and PauseOff events, subscribed in Start
 * and dropped in OnDestroy. The animator triggers fire on every event, while `_shown` keeps the
 * log to real changes.
 */
#include "game/Interface/PausePanel.h"

#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "game/GameManager/LevelController.h"

namespace game {

void PausePanel::Reflect(engine::TypeBuilder<PausePanel>& t) {
    t.Base<InterfaceElement>();
}

void PausePanel::Start() {
    InterfaceElement::Start();
    if (LevelController* level = Level()) {
        level->PauseOn.Subscribe(this, &PausePanel::OnPauseOn);
        level->PauseOff.Subscribe(this, &PausePanel::OnPauseOff);
    }
}

void PausePanel::OnDestroy() {
    InterfaceElement::OnDestroy();
    if (LevelController* level = Level()) {
        level->PauseOn.Unsubscribe(this, &PausePanel::OnPauseOn);
        level->PauseOff.Unsubscribe(this, &PausePanel::OnPauseOff);
    }
}

void PausePanel::OnPauseOn() {
    EnableAnimator();
    Trigger("Show");
    // Tested before the flag is set, so two PauseOn events in a row write one "PanelShown".
    if (!_shown) engine::EventLog::Record("PanelShown", {{"name", gameObject()->Name()}});
    _shown = true;
}

void PausePanel::OnPauseOff() {
    Trigger("Hide");
    if (_shown) engine::EventLog::Record("PanelHidden", {{"name", gameObject()->Name()}});
    _shown = false;
}

}  // namespace game
