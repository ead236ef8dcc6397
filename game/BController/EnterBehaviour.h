#pragma once
#include "game/BController/BaseBehaviour.h"

#include "engine/content/Reflection.h"

namespace game {

/// The graph's entry node: active from the controller's start, it hands over through its connections.
class EnterBehaviour : public BaseBehaviour {
public:
    static void Reflect(engine::TypeBuilder<EnterBehaviour>& t) { t.Base<BaseBehaviour>(); }
};

}  // namespace game
