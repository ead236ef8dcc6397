#pragma once
#include <vector>

#include "engine/render/Material.h"
#include "game/Effects/SimpleEffect.h"

namespace game {

/// A damage puff whose particle system sits on a child and takes a random look each time it is shown.
class DamageEffect : public SimpleEffect {
public:
    void Reset() override;

    static void Reflect(engine::TypeBuilder<DamageEffect>& t);

protected:
    void Awake() override;

private:
    std::vector<engine::Material> _randomMaterials;
    // The particle system that draws the puff (particle systems draw themselves here).
    engine::Ref<engine::ParticleSystem> _particleSystemRenderer;
};

}  // namespace game
