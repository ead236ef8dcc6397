#pragma once
#include "engine/core/Component.h"

namespace game {

class StartAndAwakeQueue;

/// Base of the game components that take part in the scene's phased start-up: the scene's
/// StartAndAwakeQueue calls these hooks on every one of them, phase by phase, so components that
/// depend on one another's data set up in a known order. Every hook is empty by default.
class CustomBehaviour : public engine::Component {
public:
    virtual void EarlyAwake() {}
    virtual void LateAwake() {}
    virtual void EarlyStart() {}
    virtual void LateStart() {}
    virtual void AfterLateStart() {}
    virtual void OnGameStart() {}
    virtual void AfterGameStart() {}
    /// Kept for components that want it; nothing raises it.
    virtual void OnLoadingFinish() {}
};

}  // namespace game
