#pragma once
#include "engine/content/Asset.h"
#include "engine/content/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Units/UnitInitializer.h"

namespace game {

/// The hero's initializer: holds the template of the hero's health bar and where the bar follows.
class PlayerInitializer : public UnitInitializer {
public:
    void Initialize(Unit* unit) override;
    /// The hero it dressed (null before Initialize).
    Unit* InitializedUnit() const;

    static void Reflect(engine::TypeBuilder<PlayerInitializer>& t) {
        t.Field("_hpBarTemplate", &PlayerInitializer::_hpBarTemplate)
            .Field("_hpBarTargetTansform", &PlayerInitializer::_hpBarTargetTansform);
    }

private:
    engine::Prefab _hpBarTemplate;
    engine::Ref<engine::Transform> _hpBarTargetTansform;
    engine::Ref<Unit> _unit;
};

}  // namespace game
