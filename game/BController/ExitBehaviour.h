#pragma once
#include "game/BController/BaseBehaviour.h"

namespace game {

/// The graph's exit node: activating it ends it at once.
class ExitBehaviour : public BaseBehaviour {
public:
    void OnEnter() override { Deactivate(); }
};

}  // namespace game
