#pragma once
#include "engine/content/Asset.h"
#include "engine/content/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class StrongEnemy;

/// Placed next to a boss's StrongEnemy; holds the template of the boss's health bar.
class BossInitializer : public engine::Component {
public:
    StrongEnemy* Boss() const;

    static void Reflect(engine::TypeBuilder<BossInitializer>& t) {
        t.Field("_hpBarTemplate", &BossInitializer::_hpBarTemplate);
    }

protected:
    void Awake() override;

private:
    engine::Prefab _hpBarTemplate;
    engine::Ref<StrongEnemy> _strongEnemy;
};

}  // namespace game
