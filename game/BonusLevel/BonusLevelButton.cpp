/*
 * Shows the bonus-level offer on the start screen and takes it away when the level starts. Start
 * either destroys the button where no offer is possible or subscribes it to the level's start;
 * Show sets up the animation and the click.
 */
#include "game/BonusLevel/BonusLevelButton.h"

#include "engine/animation/Animator.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "game/BonusLevel/BonusLevelController.h"
#include "game/GameManager/LevelController.h"
#include "game/Interface/CustomButton.h"
#include "game/Rewrds/RewardManager.h"
#include "game/SDKIntegration/SdkFacade.h"

namespace game {

void BonusLevelButton::Awake() {
    // Looked up at creation: the controller may show the button before the button's own start.
    _customButton.Reset(GetComponent<CustomButton>());
    _animator.Reset(GetComponent<engine::Animator>());
}

void BonusLevelButton::Start() {
    InterfaceElement::Start();
    // No offers in a bonus level, nor where no advertisement can ever arrive.
    if (BonusLevelController::CurrentIsBonusLevel() || !RewardManager::Instance()) {
        engine::Object::Destroy(gameObject());
        // Leaving here keeps a button that is about to be destroyed from subscribing to the level.
        return;
    }
    if (LevelController* level = Level())
        level->LevelStarted.Subscribe(this, &BonusLevelButton::OnLevelStarted);
}

void BonusLevelButton::OnDestroy() {
    if (LevelController* level = Level())
        level->LevelStarted.Unsubscribe(this, &BonusLevelButton::OnLevelStarted);
    InterfaceElement::OnDestroy();
}

void BonusLevelButton::OnLevelStarted() {
    // A button that was not shown has nothing to hide, so the trigger is skipped.
    if (!_shown) return;
    _shown = false;
    Trigger("Hide");
}

void BonusLevelButton::Show() {
    // The advertisement offer is raised on the first Show; later calls skip it but still set up
    // the click and the animator.
    if (!_rewardShown) {
        _rewardShown = true;
        SdkFacade::RaiseAdOffer(AdRewardType::bonus_level);
    }
    _shown = true;
    EnableAnimator();
    if (CustomButton* button = _customButton.Get()) {
        ActionList actions;
        // The controller is looked up at the click instead of being captured, so a click after it
        // has gone does nothing.
        actions.AddListener([] {
            if (BonusLevelController* controller = BonusLevelController::Instance()) controller->ShowReward();
        });
        button->SetButton(actions, "");
    }
    engine::EventLog::Record("BonusButtonShown", {});
}

void BonusLevelButton::DeatovateAnimator() {
    if (_animator) _animator->SetEnabled(false);
}

}  // namespace game
