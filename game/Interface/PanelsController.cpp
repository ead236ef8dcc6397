/*
 * Holds at most one panel and a lock on closing it: SetCurrentPanel locks and starts the wait,
 * CorAllow unlocks, HideCurrentPanel closes and locks again.
 */
#include "game/Interface/PanelsController.h"

#include "engine/core/GameObject.h"
#include "game/Interface/ShowHidePanel.h"

namespace game {

void PanelsController::Awake() {
    _instance.Reset(this);
}

void PanelsController::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

ShowHidePanel* PanelsController::CurrentPanel() const {
    return _currentPanel.Get();
}

void PanelsController::RemoveCurrentPanel() {
    _currentPanel.Reset();
}

void PanelsController::SetCurrentPanel(ShowHidePanel* panel) {
    _allowdToHide = false;
    // An older wait left running would unlock the newer panel too early: with A set at 0 s and B
    // at 0.3 s, at 0.5 s instead of 0.8 s.
    StopCoroutine(_allowRoutine);
    if (gameObject()->ActiveInHierarchy()) _allowRoutine = StartCoroutine(CorAllow());
    _currentPanel.Reset(panel);
}

engine::Routine PanelsController::CorAllow() {
    co_await engine::WaitForSeconds(kAllowDelay);
    _allowdToHide = true;
}

bool PanelsController::HideCurrentPanel() {
    ShowHidePanel* panel = _currentPanel.Get();
    if (!panel || !_allowdToHide) return false;
    panel->Hide();
    // Hide normally clears this through RemoveCurrentPanel, but an animated panel in its side form
    // returns before that.
    _currentPanel.Reset();
    _allowdToHide = false;
    return true;
}

}  // namespace game
