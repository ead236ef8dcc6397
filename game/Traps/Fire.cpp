/*
 * Keeps a flame effect and its burning collider in step, with the collider's enabled flag as the
 * only record of whether the fire is on. A timed switch applies one state at once and the opposite
 * after a wait.
 */
#include "game/Traps/Fire.h"

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Transform.h"
#include "game/Audio/GameSounds.h"

namespace game {

void Fire::Awake() {
    TrapDamager::Awake();
    _particleSystem = GetComponent<engine::ParticleSystem>();
}

void Fire::SetActive(bool on) {
    // Must run before the collider is switched below, since IsBurning reads it; a repeated "on"
    // stays silent.
    if (on && !IsBurning()) GameSounds::Play("FireJet", transform()->Position());
    if (engine::ParticleSystem* particles = _particleSystem.Get()) {
        if (on)
            particles->Play();
        else
            particles->Stop();
    }
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(on);
}

bool Fire::IsBurning() const {
    engine::Collider* collider = _collider.Get();
    return collider && collider->Enabled();
}

void Fire::SetActiveDelay(bool on, float seconds) {
    // Otherwise the earlier switch back would cut the new one short: a 3 s burn renewed after 2 s
    // ends at 5 s, not at 3 s.
    if (_routine) StopCoroutine(_routine);
    _routine = StartCoroutine(CorSetActive(on, seconds));
}

engine::Routine Fire::CorSetActive(bool on, float seconds) {
    SetActive(on);
    co_await engine::WaitForSeconds(seconds);
    SetActive(!on);
}

}  // namespace game
