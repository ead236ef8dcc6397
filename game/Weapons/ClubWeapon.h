#pragma once
// The boss club: a swing restarts its animator and, on timers from the swing's start, turns its
// striking collider on at `_activateDelay` and off (with the animator) at `_deactivateDelay`. The
// collider does the hurting (a damager on the same object), so the club only hurts mid-swing.
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace game {

class ClubWeapon : public engine::Component {
public:
    /// Starts a swing from the beginning of its animation.
    void Attack();
    /// Enables the striking collider.
    void Activate();
    /// Disables the striking collider and the animator.
    void Deactivate();

    static void Reflect(engine::TypeBuilder<ClubWeapon>& t);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine CorAfterFirstFrame();
    engine::Routine CorActivateAfter(float seconds);
    engine::Routine CorDeactivateAfter(float seconds);

    float _deactivateDelay = 0.6f;
    float _activateDelay = 0.2f;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Collider> _collider;
};

}  // namespace game
