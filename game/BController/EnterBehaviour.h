#pragma once
#include "game/BController/BaseBehaviour.h"

namespace game {

/// The graph's entry node: active from the controller's start, it hands over through its connections.
class EnterBehaviour : public BaseBehaviour {};

}  // namespace game
