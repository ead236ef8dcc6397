#include "game/GameManager/ViewShownNotifier.h"


namespace game {

void ViewShownNotifier::Update() {
    if (_wasShown) return;
    // Set first: a call that reloads the scene or disables this object must not be made twice.
    _wasShown = true;
    Shown.Invoke();
}

}  // namespace game
