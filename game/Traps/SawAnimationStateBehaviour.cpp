/*
 * Ties an animator's "IsFree" flag to one state, so other code can tell when the saw may be used
 * again.
 */
#include "game/Traps/SawAnimationStateBehaviour.h"

#include "engine/animation/Animator.h"
#include "game/Audio/GameSounds.h"

namespace game {

void SawAnimationStateBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&,
                                              int) {
    animator.SetBool("IsFree", false);
    GameSounds::Play("SawRun");
}

void SawAnimationStateBehaviour::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&,
                                             int) {
    animator.SetBool("IsFree", true);
    // Entering the state does not restore the speed, so whatever replays the saw must raise it
    // again.
    animator.SetSpeed(0);
}

}  // namespace game
