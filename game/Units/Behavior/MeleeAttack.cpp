/*
 * Starts a melee swing and lands its blow after a wait. Attack does the parts seen and heard at
 * once, then a coroutine waits out `_animationDelay` and calls Strike.
 */
#include "game/Units/Behavior/MeleeAttack.h"

#include "engine/core/EventLog.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/Audio/GameSounds.h"
#include "game/HitSystem/HitData.h"
#include "game/Units/PlayerController.h"

namespace game {

void MeleeAttack::Attack() {
    if (!GatePasses()) return;
    engine::EventLog::Record("Attack", {{"unit", UnitName()}, {"type", "melee"}});
    GameSounds::Play("MeleeSwing", transform()->Position());
    SetAnimatorTrigger("Attack");
    StartCoroutine(CorAttackAnimation());
}

engine::Routine MeleeAttack::CorAttackAnimation() {
    co_await engine::WaitForSeconds(_animationDelay);
    Strike();
}

void MeleeAttack::Strike() {
    // Looked up when the blow lands, so a target changed during the delay takes the hit.
    PlayerController* target = TargetPlayer();
    engine::Transform* hips = target ? target->Hips() : nullptr;
    if (!hips) return;
    const engine::Vector3 from = transform()->Position();
    const engine::Vector3 hipsPosition = hips->Position();
    target->Hit(
        HitData(from, hipsPosition, hips->gameObject()->GetComponent<engine::Collider>(), _damage, nullptr));
    // Only the direction counts: hips 3 units off along x with a force of 5 give (5, 0, 0).
    target->Push(engine::math::SafeNormalize(hipsPosition - from) * _attackPushForce);
}

}  // namespace game
