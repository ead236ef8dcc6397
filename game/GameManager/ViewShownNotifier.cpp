#include "game/GameManager/ViewShownNotifier.h"

#include "engine/content/Reflection.h"


namespace game {

void ViewShownNotifier::Update() {
    if (_wasShown) return;
    // Set first: a call that reloads the scene or disables this object must not be made twice.
    _wasShown = true;
    Shown.Invoke();
}

void ViewShownNotifier::Reflect(engine::TypeBuilder<ViewShownNotifier>& t) {
    t.Field("Shown", &ViewShownNotifier::Shown);
    t.ValidateLinks([](const ViewShownNotifier& n, std::vector<std::string>& faults) { n.Shown.Check("Shown", faults); });
}

}  // namespace game
