#pragma once
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"

namespace game {

/// Raises the level controller's GameViewShown once; the scene wires Call to a control or an animation.
class GameViewShowhHandler : public engine::Component {
public:
    /// The first call with a level controller in the scene raises GameViewShown; later calls do nothing.
    void Call();
    bool IsCalled() const { return _isCalled; }

    static void Reflect(engine::TypeBuilder<GameViewShowhHandler>&) {}

private:
    bool _isCalled = false;
};

}  // namespace game
