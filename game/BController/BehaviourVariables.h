#pragma once
#include "game/BController/BaseBehaviour.h"

#include "engine/content/Reflection.h"

namespace game {

/// Base of a node that only holds variables shared by the graph's other nodes.
class BehaviourVariables : public BaseBehaviour {
public:
    static void Reflect(engine::TypeBuilder<BehaviourVariables>& t) { t.Base<BaseBehaviour>(); }

protected:
    BehaviourVariables() = default;
};

}  // namespace game
