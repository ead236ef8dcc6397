/*
 * Turns the prison's GetDamage event into an animator trigger. Awake subscribes only when both
 * components are found, and OnDestroy undoes the subscription.
 */
#include "game/Finish/PrisonShaker.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "game/Finish/Prison.h"

namespace game {

void PrisonShaker::Awake() {
    _animator.Reset(GetComponent<engine::Animator>());
    _prison.Reset(GetComponent<Prison>());
    if (!_animator || !_prison) {
        engine::Log::Error("PrisonShaker on {0} needs an Animator and a Prison on the same object", Name());
        return;
    }
    _prison->GetDamage.Subscribe(this, &PrisonShaker::OnGetDamage);
}

void PrisonShaker::OnDestroy() {
    // The prison may be missing since Awake or already destroyed, so it is looked up again here.
    if (Prison* prison = _prison.Get()) prison->GetDamage.Unsubscribe(this, &PrisonShaker::OnGetDamage);
}

void PrisonShaker::OnGetDamage(float /*health*/) {
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger("Hit");
}

}  // namespace game
