/*
 * Carries a panel through its two states. Show and Hide do nothing when the flag already matches;
 * otherwise they update PanelsController and the gameplay interface, run the action list, set the
 * flag, switch touches and end with CallShown or CallHidden. Both singletons may be absent, and
 * those steps are then skipped.
 */
#include "game/Interface/ShowHidePanel.h"

#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Audio/GameSounds.h"
#include "game/Interface/GameplayIneterface.h"
#include "game/Interface/PanelsController.h"

namespace game {

void ShowHidePanel::Reflect(engine::TypeBuilder<ShowHidePanel>& t) {
    t.Field("IsShown", &ShowHidePanel::IsShown)
        .Field("_showAction", &ShowHidePanel::_showAction)
        .Field("_hideAction", &ShowHidePanel::_hideAction)
        .Field("_hideOnBackgroundTap", &ShowHidePanel::_hideOnBackgroundTap)
        .Field("_showGamplayInterface", &ShowHidePanel::_showGamplayInterface)
        .ValidateLinks([](const ShowHidePanel& p, std::vector<std::string>& faults) {
            p._showAction.Check("_showAction", faults);
            p._hideAction.Check("_hideAction", faults);
        });
}

void ShowHidePanel::Awake() {
    // `IsShown` is a reflected field, so a panel may start out shown; the canvas group is matched
    // to it here.
    SyncRaycasts(IsShown);
}

void ShowHidePanel::SyncRaycasts(bool blocks) {
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->SetBlocksRaycasts(blocks);
}

void ShowHidePanel::Show() {
    if (IsShown) return;
    if (_hideOnBackgroundTap)
        if (PanelsController* pc = PanelsController::Instance()) pc->SetCurrentPanel(this);
    if (_showGamplayInterface)
        if (GameplayIneterface* gi = GameplayIneterface::Instance()) gi->Hide();
    // The action list runs while the flag is still false; Shown listeners, called last, see it
    // true and touches already on.
    _showAction.Invoke();
    IsShown = true;
    SyncRaycasts(true);
    CallShown();
}

void ShowHidePanel::Hide() {
    // Keeps a repeated Hide from dropping another panel's claim on the back key.
    if (!IsShown) return;
    // Whichever panel is current is forgotten: hiding any panel ends the back key's claim.
    if (PanelsController* pc = PanelsController::Instance()) pc->RemoveCurrentPanel();
    if (_showGamplayInterface)
        if (GameplayIneterface* gi = GameplayIneterface::Instance()) gi->Show();
    _hideAction.Invoke();
    IsShown = false;
    SyncRaycasts(false);
    CallHidden();
}

void ShowHidePanel::CallShown() {
    engine::EventLog::Record("PanelShown", {{"name", gameObject()->Name()}});
    GameSounds::Play("PanelShow");
    Shown.Invoke();
}

void ShowHidePanel::CallHidden() {
    engine::EventLog::Record("PanelHidden", {{"name", gameObject()->Name()}});
    GameSounds::Play("PanelHide");
    Hidden.Invoke();
}

}  // namespace game
