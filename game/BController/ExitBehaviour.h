#pragma once
#include "game/BController/BaseBehaviour.h"

#include "engine/content/Reflection.h"

namespace game {

/// The graph's exit node: activating it ends it at once.
class ExitBehaviour : public BaseBehaviour {
public:
    static void Reflect(engine::TypeBuilder<ExitBehaviour>& t) { t.Base<BaseBehaviour>(); }
    void OnEnter() override { Deactivate(); }
};

}  // namespace game
