/*
 * Opens the finish screen for either result through one shared Open, which starts the animators,
 * shows the rays and records the event. The background, rays and banner links are optional, and
 * one that is missing is skipped.
 */
#include "game/Interface/FinishPanel.h"

#include "engine/animation/Animator.h"
#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void FinishPanel::Reflect(engine::TypeBuilder<FinishPanel>& t) {
    t.Base<InterfaceElement>()
        .Field("_loseTextSprite", &FinishPanel::_loseTextSprite)
        .Field("_finishImage", &FinishPanel::_finishImage)
        .Field("_rays", &FinishPanel::_rays)
        .Field("_background", &FinishPanel::_background);
}

void FinishPanel::Open() {
    if (_background) _background->SetEnabled(true);
    EnableAnimator();
    if (_rays) _rays->SetActive(true);
    engine::EventLog::Record("PanelShown", {{"name", gameObject()->Name()}});
}

void FinishPanel::OnLevelWin() {
    Open();
}

void FinishPanel::OnLevelFeild() {
    Open();
    // Only a failed level swaps the banner; a win keeps the picture it already has.
    if (_finishImage && _loseTextSprite) _finishImage->SetSprite(_loseTextSprite);
}

}  // namespace game
