#include "game/Units/SimpleUnitInitializer.h"

#include "engine/core/Random.h"
#include "game/Weapons/StaffController.h"

namespace game {

void SimpleUnitInitializer::Initialize(Unit* unit) {
    for (const auto& c : _staffControllers)
        if (StaffController* controller = c.Get()) controller->Init(unit);
    // With a single entry the animator keeps the controller it already has.
    if (_animatorAssets.size() > 1)
        if (engine::Animator* animator = FindAnimator()) {
            const int index = engine::Random::Range(
                0, static_cast<int>(_animatorAssets.size()) - 1);  // both bounds included
            animator->SetController(_animatorAssets[static_cast<size_t>(index)]);
        }
    if (ColorPainter* painter = _enemyColorPainter.Get()) painter->Init(unit);
}

}  // namespace game
