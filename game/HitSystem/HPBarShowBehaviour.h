#pragma once
#include "engine/animation/StateMachineBehaviour.h"

namespace game {

/// On the hero bar's shown state: the bar is no longer hidden.
class HPBarShowBehaviour : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
};

}  // namespace game
