#pragma once
#include "engine/animation/StateMachineBehaviour.h"

namespace game {

/// On an animated saw's state: the saw is busy ("IsFree" false) while the state plays; leaving it
/// frees the saw and stops the animator.
class SawAnimationStateBehaviour : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
};

}  // namespace game
