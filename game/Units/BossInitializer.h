#pragma once
#include "engine/content/Asset.h"
#include "engine/content/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class StrongEnemy;
class HPBar;

/// Placed next to a boss's StrongEnemy; gives the boss its health bar.
class BossInitializer : public engine::Component {
public:
    StrongEnemy* Boss() const;
    /// The bar made from the template (null without one).
    HPBar* HpBar() const { return _hpBar.Get(); }

    static void Reflect(engine::TypeBuilder<BossInitializer>& t) {
        t.Field("_hpBarTemplate", &BossInitializer::_hpBarTemplate);
    }

protected:
    void Awake() override;

private:
    engine::Prefab _hpBarTemplate;
    engine::Ref<StrongEnemy> _strongEnemy;
    engine::Ref<HPBar> _hpBar;
};

}  // namespace game
