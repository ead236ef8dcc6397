#pragma once
#include "engine/content/Asset.h"
#include "engine/content/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Units/UnitInitializer.h"
#include "game/Weapons/ColorPainter.h"
#include "game/Weapons/RandomPhrases.h"

namespace game {

class UnitHPBar;

/// The hero's initializer: gives the hero its health bar, following the bar's target transform, its
/// speech bubble and the grey look it takes when it dies.
class PlayerInitializer : public UnitInitializer {
public:
    void Initialize(Unit* unit) override;
    /// Sets the template of the bar (code-built heroes; content sets the field).
    void SetHpBarTemplate(const engine::Prefab& prefab) { _hpBarTemplate = prefab; }
    /// The hero it dressed (null before Initialize).
    Unit* InitializedUnit() const;
    /// The bar made from the template (null without one).
    UnitHPBar* HpBar() const { return _hpBar.Get(); }

    static void Reflect(engine::TypeBuilder<PlayerInitializer>& t) {
        t.Field("_hpBarTemplate", &PlayerInitializer::_hpBarTemplate)
            .Field("_hpBarTargetTansform", &PlayerInitializer::_hpBarTargetTansform)
            .Field("_randomPhrases", &PlayerInitializer::_randomPhrases)
            .Field("_colorPainter", &PlayerInitializer::_colorPainter);
    }

protected:
    void OnDestroy() override;

private:
    void MakeHpBar(Unit* unit);

    engine::Prefab _hpBarTemplate;
    engine::Ref<engine::Transform> _hpBarTargetTansform;
    engine::Ref<RandomPhrases> _randomPhrases;
    engine::Ref<ColorPainter> _colorPainter;
    engine::Ref<Unit> _unit;
    engine::Ref<UnitHPBar> _hpBar;
};

}  // namespace game
