/*
 * Clears the animator's "Hidden" flag on entering the state; UnitHPBar::SetHealth reads that flag
 * before animating.
 */
#include "game/HitSystem/HPBarShowBehaviour.h"

#include "engine/animation/Animator.h"

namespace game {

void HPBarShowBehaviour::OnStateEnter(engine::Animator& animator,
                                      const engine::AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {
    animator.SetBool("Hidden", false);
}

}  // namespace game
