/*
 * Shows the finish reward and lets one rewarded advertisement multiply it. UpdateState() chooses
 * between the plain label and the offer. A press on the offer runs ShowReward(), which requests
 * the advertisement and subscribes to its result; OnRewardRecieved() then changes the total in
 * CollectController and calls UpdateState() again to drop the offer. The amount is not stored here
 * but read from CollectController when needed. _listening marks the wait for the reward, and
 * _rewarded the time after it was applied.
 */
#include "game/Rewrds/FinishBanconteReward.h"

#include "engine/animation/Animator.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/Frame/GameSettings.h"
#include "game/GameManager/LevelManager.h"
#include "game/Interface/CustomButton.h"
#include "game/Progress/CollectController.h"
#include "game/Rewrds/RewardManager.h"
#include "game/SDKIntegration/SdkFacade.h"

namespace game {

void FinishBanconteReward::Reflect(engine::TypeBuilder<FinishBanconteReward>& t) {
    t.Field("_rewardCountText", &FinishBanconteReward::_rewardCountText)
        .Field("_gameSettings", &FinishBanconteReward::_gameSettings)
        .Field("_rewardPanel", &FinishBanconteReward::_rewardPanel);
}

void FinishBanconteReward::Awake() {
    _animator.Reset(GetComponent<engine::Animator>());
    _customButton.Reset(GetComponent<CustomButton>());
    // The listener tests a Ref instead of using a bare `this`, so an event that outlives the
    // element does nothing.
    engine::Ref<FinishBanconteReward> self(this);
    _showRewardEvent.AddListener([self] {
        if (self) self->ShowReward();
    });
}

void FinishBanconteReward::Init(engine::Transform* parent) {
    if (parent) transform()->SetParent(parent, false);
    UpdateState();
}

void FinishBanconteReward::Show() {
    if (_animator) _animator->SetEnabled(true);
}

void FinishBanconteReward::UpdateState() {
    // Only a view active in the hierarchy starts the delayed count; a hidden one gets its text at
    // a later UpdateState().
    if (gameObject()->ActiveInHierarchy()) StartCoroutine(CorUpdateTotal());
    if (_rewarded) {
        SetDefault();
        return;
    }
    if (!LevelManager::Instance()) return;
    // Back to the plain label first, so the offer stays up only if the flag is set at this moment.
    SetDefault();
    if (RewardManager* ads = RewardManager::Instance(); ads && ads->MultiplyRewardAvilable)
        SetRewardAvilable();
}

engine::Routine FinishBanconteReward::CorUpdateTotal() {
    // The finish reward is worked out by the same win or loss that shows this view.
    co_await engine::WaitForSeconds(0.1f);
    UpdateTotalCount();
}

void FinishBanconteReward::SetDefault() {
    if (_rewardPanel) _rewardPanel->SetActive(false);
    // Without the offer the reward is a plain label: a press on it does nothing, not even a click.
    if (_customButton) _customButton->SetEnabled(false);
}

void FinishBanconteReward::SetRewardAvilable() {
    if (_customButton) {
        _customButton->SetEnabled(true);
        _customButton->SetButton(_showRewardEvent, "");
    }
    if (_rewardPanel) _rewardPanel->SetActive(true);
    if (!_offerReported) {
        _offerReported = true;
        SdkFacade::RaiseAdOffer(AdRewardType::more_money_finish);
    }
}

bool FinishBanconteReward::Offered() const {
    // The badge's own switch is not enough: a hidden parent also means there is no offer on
    // screen.
    return !_rewarded && _rewardPanel && _rewardPanel->ActiveInHierarchy();
}

void FinishBanconteReward::UpdateTotalCount() {
    CollectController* collect = CollectController::Instance();
    if (_rewardCountText)
        _rewardCountText->SetText("+" + std::to_string(collect ? collect->TotalBanknote() : 0));
}

void FinishBanconteReward::ShowReward() {
    RewardManager* ads = RewardManager::Instance();
    // Multiplied once: a second tap while the advertisement runs asks for nothing more.
    if (_rewarded || _listening || !LevelManager::Instance() || !ads || !ads->MultiplyRewardAvilable) return;
    // When no advertisement is shown, nothing has been marked yet, so a later press can ask again.
    if (!RewardManager::ShowRewarded(AdRewardType::more_money_finish)) return;
    _listening = true;
    ads->RewardReceived.Subscribe(this, &FinishBanconteReward::OnRewardRecieved);
}

void FinishBanconteReward::OnRewardRecieved(AdRewardType type) {
    // Rewards of other placements arrive through the same event; they are passed over without
    // ending the wait.
    if (type != AdRewardType::more_money_finish) return;
    if (RewardManager* ads = RewardManager::Instance())
        ads->RewardReceived.Unsubscribe(this, &FinishBanconteReward::OnRewardRecieved);
    _listening = false;
    if (_rewarded) return;
    CollectController* collect = CollectController::Instance();
    if (!collect) return;
    const int old = collect->TotalBanknote();
    engine::Log::Info("{0}", old);
    const int multiplier = _gameSettings ? _gameSettings->RewardMultiplier : 1;
    // The total is changed by additions, so the old amount is taken out before the product goes
    // in: 120 with a multiplier of 3 adds -120 and then 360. Adding 360 alone would count the
    // first 120 twice. Without settings the multiplier is 1 and the two steps cancel out.
    collect->AddTotalBalance(-old);
    collect->AddTotalBalance(old * multiplier);
    engine::Log::Info("{0} new", collect->TotalBanknote());
    // Set before UpdateState(), which then takes its rewarded branch: the offer goes away and the
    // new total is written after the delay.
    _rewarded = true;
    UpdateState();
}

void FinishBanconteReward::OnDestroy() {
    // RewardManager survives scene loads, so a view destroyed during the wait must take its
    // handler back.
    if (_listening)
        if (RewardManager* ads = RewardManager::Instance())
            ads->RewardReceived.Unsubscribe(this, &FinishBanconteReward::OnRewardRecieved);
}

}  // namespace game
