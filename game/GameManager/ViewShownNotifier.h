#pragma once
#include "engine/content/Reflection.h"
#include "engine/core/Component.h"
#include "game/Interface/ActionList.h"

namespace game {

/// Raises `Shown` once, on the first frame its object is on screen: after every component of the
/// scene has started (so the start phases, and their subscriptions, come first) and before that
/// frame is drawn. A level wires the game-view handler's Call to it until a start screen does.
class ViewShownNotifier : public engine::Component {
public:
    /// The calls made when the view is first shown.
    ActionList Shown;
    bool WasShown() const { return _wasShown; }

    static void Reflect(engine::TypeBuilder<ViewShownNotifier>& t);

protected:
    void Update() override;

private:
    bool _wasShown = false;
};

}  // namespace game
