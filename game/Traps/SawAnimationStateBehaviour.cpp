/*
 * Mirrors the state into the animator's "IsFree" flag, which turns false on entry and true on
 * exit.
 */
#include "game/Traps/SawAnimationStateBehaviour.h"

#include "engine/animation/Animator.h"

namespace game {

void SawAnimationStateBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&,
                                              int) {
    animator.SetBool("IsFree", false);
}

void SawAnimationStateBehaviour::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&,
                                             int) {
    animator.SetBool("IsFree", true);
    // At speed 0 the animator stands still until something raises its speed again.
    animator.SetSpeed(0);
}

}  // namespace game
