/*
 * Adapts the pooled effect to a particle system assigned through a field, and tints it from a
 * randomly picked material on each Reset.
 */
#include "game/Effects/DamageEffect.h"

#include "engine/content/Reflection.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameManager/TrashCollector.h"

namespace game {

void DamageEffect::Awake() {
    // Must come before Reset, whose base part restarts the particles through _particleSystem. The
    // base Awake is not called, as it would look for the system on this object.
    _particleSystem = _particleSystemRenderer;
    Reset();
    // Reset has just started the particles.
    if (engine::ParticleSystem* ps = _particleSystem.Get()) ps->Stop();
}

void DamageEffect::Reset() {
    SimpleEffect::Reset();
    engine::ParticleSystem* ps = _particleSystemRenderer.Get();
    if (ps && !_randomMaterials.empty()) {
        const int i = engine::Random::Range(0, static_cast<int>(_randomMaterials.size()) - 1);
        ps->SetTint(_randomMaterials[static_cast<size_t>(i)].color);
    }
    transform()->SetParent(TrashCollector::Node());
}

void DamageEffect::Reflect(engine::TypeBuilder<DamageEffect>& t) {
    t.Base<SimpleEffect>()
        .Field("_randomMaterials", &DamageEffect::_randomMaterials)
        .Field("_particleSystemRenderer", &DamageEffect::_particleSystemRenderer);
}

}  // namespace game
