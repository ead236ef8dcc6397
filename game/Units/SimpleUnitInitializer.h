#pragma once
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/content/Asset.h"
#include "engine/content/Reflection.h"
#include "engine/core/Ref.h"
#include "game/Units/UnitInitializer.h"
#include "game/Weapons/ColorPainter.h"
#include "game/Weapons/StaffController.h"

namespace game {

/// The enemies' initializer: arms the unit (a weapon from each controller, dropped at its death) and
/// gives the animator one of several controllers at random; the painter greys the unit when it dies.
class SimpleUnitInitializer : public UnitInitializer {
public:
    void Initialize(Unit* unit) override;

    static void Reflect(engine::TypeBuilder<SimpleUnitInitializer>& t) {
        t.Field("_staffControllers", &SimpleUnitInitializer::_staffControllers)
            .Field("_animatorAssets", &SimpleUnitInitializer::_animatorAssets)
            .Field("_enemyColorPainter", &SimpleUnitInitializer::_enemyColorPainter);
    }

private:
    std::vector<engine::Ref<StaffController>> _staffControllers;
    std::vector<engine::Asset<engine::AnimatorController>> _animatorAssets;
    engine::Ref<ColorPainter> _enemyColorPainter;
};

}  // namespace game
