#pragma once
#include "engine/animation/StateMachineBehaviour.h"

namespace game {

/// On the hero bar's hiding state: marks the bar hidden once the state has played out.
class HPBarHideBehaviour : public engine::StateMachineBehaviour {
public:
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;

    bool IsHidden() const { return _isHidden; }

private:
    bool _isHidden = false;
};

}  // namespace game
