/*
 * Carries out the moves and switches that a tesla trap orders for its spark, holding no path or
 * timing itself. The collider's enabled flag doubles as the on/off state.
 */
#include "game/Traps/Spark.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/Audio/GameSounds.h"

namespace game {

namespace {
constexpr float kArrived = 0.1f;
}

void Spark::Awake() {
    _particleSystem = GetComponent<engine::ParticleSystem>();
    _collider = GetComponent<engine::Collider>();
}

bool Spark::MoveAt(const engine::Vector3& point, float step) {
    const engine::Vector3 at = engine::math::MoveTowards(transform()->Position(), point, step);
    transform()->SetPosition(at);
    // Measured after the move, so the arriving call already returns false: going from 0 to 1 in
    // steps of 0.5 gives true, then false.
    return glm::distance(at, point) > kArrived;
}

void Spark::SetPosition(const engine::Vector3& point) {
    transform()->SetPosition(point);
}

void Spark::SetActive(bool on) {
    // Asked before the collider is enabled, so only a change from off to on makes a sound.
    if (on && !IsOn()) GameSounds::Play("TeslaZap", transform()->Position());
    if (engine::ParticleSystem* particles = _particleSystem.Get()) {
        if (on)
            particles->Play();
        else
            particles->Stop(true, true);
    }
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(on);
}

bool Spark::IsOn() const {
    engine::Collider* collider = _collider.Get();
    return collider && collider->Enabled();
}

}  // namespace game
