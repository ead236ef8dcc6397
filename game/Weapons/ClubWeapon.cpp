/*
 * Runs a swing as two independent timers: one coroutine turns the collider on, another turns it
 * and the animator off. Awake looks up both components, and the end of the first frame puts the
 * club at rest through the same Deactivate that ends a swing.
 */
#include "game/Weapons/ClubWeapon.h"

#include "engine/animation/Animator.h"
#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/Audio/GameSounds.h"

namespace game {

void ClubWeapon::Reflect(engine::TypeBuilder<ClubWeapon>& t) {
    t.Field("_deactivateDelay", &ClubWeapon::_deactivateDelay)
        .Field("_activateDelay", &ClubWeapon::_activateDelay)
        .Validate([](const ClubWeapon& c, std::vector<std::string>& faults) {
            // The negated comparisons also catch NaN, which fails every >= test and would slip
            // past a plain "< 0".
            if (!(c._activateDelay >= 0) || !(c._deactivateDelay >= 0))
                faults.emplace_back("club delays must be 0 or more");
        });
}

void ClubWeapon::Awake() {
    _animator.Reset(GetComponent<engine::Animator>());
    _collider.Reset(GetComponent<engine::Collider>());
}

void ClubWeapon::Start() {
    StartCoroutine(CorAfterFirstFrame());
}

engine::Routine ClubWeapon::CorAfterFirstFrame() {
    co_await engine::WaitForEndOfFrame();
    Deactivate();
}

void ClubWeapon::Attack() {
    engine::EventLog::Record("ClubSwing", {{"club", gameObject()->Name()}});
    GameSounds::Play("ClubSwing", transform()->Position());
    if (engine::Animator* a = _animator.Get()) {
        // Deactivate leaves the animator disabled, so it is enabled again before being rebound to
        // its start.
        a->SetEnabled(true);
        a->Rebind();
    }
    // Timers, not a sequence: a new swing does not cancel the calls of the one before.
    StartCoroutine(CorDeactivateAfter(_deactivateDelay));
    // With the default delays the collider is on from 0.2 s to 0.6 s after the swing starts, 0.4 s
    // in all.
    StartCoroutine(CorActivateAfter(_activateDelay));
}

engine::Routine ClubWeapon::CorActivateAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    Activate();
}

engine::Routine ClubWeapon::CorDeactivateAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    Deactivate();
}

void ClubWeapon::Activate() {
    if (engine::Collider* c = _collider.Get()) c->SetEnabled(true);
}

void ClubWeapon::Deactivate() {
    if (engine::Collider* c = _collider.Get()) c->SetEnabled(false);
    if (engine::Animator* a = _animator.Get()) a->SetEnabled(false);
}

}  // namespace game
