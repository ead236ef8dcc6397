/*
 * Sets the animator's "Hidden" flag once per visit to a state and clears it on leaving. The member
 * flag prevents repeated setting and is reset on exit, ready for the next visit.
 */
#include "game/HitSystem/HPBarHideBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/time/Time.h"

namespace game {

void HPBarHideBehaviour::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                       int /*layerIndex*/) {
    if (_isHidden) return;
    // At time scale 0 the state never counts as played out.
    const float scale = engine::Time::TimeScale();
    // This also keeps the division below from having a zero divisor.
    if (scale <= 0) return;
    if (stateInfo.normalizedTime > stateInfo.length * stateInfo.speed / scale) {
        _isHidden = true;
        animator.SetBool("Hidden", true);
    }
}

void HPBarHideBehaviour::OnStateExit(engine::Animator& animator,
                                     const engine::AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {
    animator.SetBool("Hidden", false);
    _isHidden = false;
}

}  // namespace game
