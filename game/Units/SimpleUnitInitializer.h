#pragma once
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/content/Asset.h"
#include "engine/content/Reflection.h"
#include "game/Units/UnitInitializer.h"

namespace game {

/// The enemies' initializer: gives the animator one of several controllers at random.
class SimpleUnitInitializer : public UnitInitializer {
public:
    void Initialize(Unit* unit) override;

    static void Reflect(engine::TypeBuilder<SimpleUnitInitializer>& t) {
        t.Field("_animatorAssets", &SimpleUnitInitializer::_animatorAssets);
    }

private:
    std::vector<engine::Asset<engine::AnimatorController>> _animatorAssets;
};

}  // namespace game
