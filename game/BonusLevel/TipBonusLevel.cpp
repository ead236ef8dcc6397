/*
 * Brings up a hint for the bonus offer and puts it away when touched. Start checks the progress
 * record's schedule and calls Show, which wires the button to ask the scene's controller for the
 * rewarded advertisement. A touch on the tip goes to Hide, which moves the schedule on and saves
 * it. The _isHidden flag makes repeated calls of either harmless.
 */
#include "game/BonusLevel/TipBonusLevel.h"

#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "game/BonusLevel/BonusLevelController.h"
#include "game/GameManager/LevelController.h"
#include "game/GameManager/LevelManager.h"
#include "game/Interface/CustomButton.h"
#include "game/Progress/ProgressObserver.h"
#include "game/Rewrds/RewardManager.h"

namespace game {

void TipBonusLevel::Start() {
    InterfaceElement::Start();
    // Subscribed before the early returns below, so a tip shown later by a direct Show call also
    // leaves when the level starts.
    if (LevelController* level = Level()) level->LevelStarted.Subscribe(this, &TipBonusLevel::OnLevelStarted);
    LevelManager* manager = LevelManager::Instance();
    ProgressObserver* progress = ProgressObserver::Instance();
    if (!manager || !progress || BonusLevelController::CurrentIsBonusLevel()) return;
    const int level = manager->CurrentLevel();
    // Both thresholds must be reached: with the next tip at 12 and the next bonus at 10, level 11
    // shows nothing and level 12 can.
    if (level < progress->_nextBonusLevelTip) return;
    RewardManager* rewards = RewardManager::Instance();
    if (level >= progress->_nextBonesLevel && rewards && rewards->BonusLevelAvilable) Show();
}

void TipBonusLevel::Show() {
    if (!_isHidden) return;
    _isHidden = false;
    if (CustomButton* button = _bonusLevelButton.Get()) {
        ActionList actions;
        actions.AddListener([] {
            // Looked up at the press rather than captured, so the stored action holds no
            // controller pointer that could outlive its object.
            if (BonusLevelController* controller = BonusLevelController::Instance()) controller->ShowReward();
        });
        button->SetButton(actions, "");
    }
    if (engine::Component* scroll = _scrollRectSelecter.Get()) scroll->SetEnabled(false);
    EnableAnimator();
    engine::EventLog::Record("BonusTipShown", {});
}

void TipBonusLevel::Hide() {
    // Without this, a second touch would push the schedule on again.
    if (_isHidden) return;
    _isHidden = true;
    Trigger("Hide");
    if (ProgressObserver* progress = ProgressObserver::Instance()) {
        progress->SetNextBonusLevelTip();
        ProgressObserver::Save();
    }
    if (engine::Component* scroll = _scrollRectSelecter.Get()) scroll->SetEnabled(true);
    engine::EventLog::Record("BonusTipHidden", {});
}

void TipBonusLevel::OnDestroy() {
    if (LevelController* level = Level())
        level->LevelStarted.Unsubscribe(this, &TipBonusLevel::OnLevelStarted);
    InterfaceElement::OnDestroy();
}

void TipBonusLevel::OnLevelStarted() {
    // Out of the way of the play; not dismissed, so it comes back with the next start screen.
    if (!_isHidden) Trigger("Hide");
}

void TipBonusLevel::OnPointerDown(engine::PointerEventData&) {
    Hide();
}

void TipBonusLevel::Reflect(engine::TypeBuilder<TipBonusLevel>& t) {
    t.Field("_bonusLevelButton", &TipBonusLevel::_bonusLevelButton)
        .Field("_scrollRectSelecter", &TipBonusLevel::_scrollRectSelecter);
}

}  // namespace game
