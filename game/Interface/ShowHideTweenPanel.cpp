/*
 * Adds sliding parts to the base panel, passing each Show and Hide on to the listed tweens after
 * the base step.
 */
#include "game/Interface/ShowHideTweenPanel.h"

#include "engine/content/Reflection.h"
#include "game/Interface/UIMoveTween.h"

namespace game {

void ShowHideTweenPanel::Reflect(engine::TypeBuilder<ShowHideTweenPanel>& t) {
    t.Base<ShowHidePanel>()
        .Field("_moveTweens", &ShowHideTweenPanel::_moveTweens)
        .Field("_rewardPanels", &ShowHideTweenPanel::_rewardPanels);
}

void ShowHideTweenPanel::Show() {
    ShowHidePanel::Show();
    // Runs even when the base call returned early; a tween already shown ignores Show(false).
    for (const auto& tween : _moveTweens)
        if (tween) tween->Show(false);
}

void ShowHideTweenPanel::Hide() {
    ShowHidePanel::Hide();
    for (const auto& tween : _moveTweens)
        if (tween) tween->Hide();
}

}  // namespace game
