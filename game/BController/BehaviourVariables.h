#pragma once
#include "game/BController/BaseBehaviour.h"

namespace game {

/// Base of a node that only holds variables shared by the graph's other nodes.
class BehaviourVariables : public BaseBehaviour {
protected:
    BehaviourVariables() = default;
};

}  // namespace game
