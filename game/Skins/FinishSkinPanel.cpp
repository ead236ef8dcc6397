/*
 * Adds a rewarded advertisement offer to a card panel on the finish screen, multiplying the cards
 * just won. UpdateCard decides whether the offer shows, a tap leads through _rewardEvent to
 * ShowReward, and OnRewardReceived pays out and refreshes the panel. _listening marks an
 * advertisement in progress and _rewarded a finished one; together they limit each panel to one
 * multiplication.
 */
#include "game/Skins/FinishSkinPanel.h"

#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/Frame/GameSettings.h"
#include "game/GameManager/LevelManager.h"
#include "game/Interface/CustomButton.h"
#include "game/Rewrds/RewardManager.h"
#include "game/SDKIntegration/SdkFacade.h"
#include "game/Skins/CardsCounter.h"
#include "game/Skins/SkinCard.h"

namespace game {

namespace {
// Falls back to 3 without game settings. The offer text and the payout both use this, so they
// agree as long as the settings stay the same.
int Multiplier() {
    const GameSettings* settings = GameSettings::Settings();
    return settings ? settings->RewardMultiplier : 3;
}
}  // namespace

void FinishSkinPanel::Reflect(engine::TypeBuilder<FinishSkinPanel>& t) {
    t.Base<SkinPanelBase>()
        .Field("_rewardText", &FinishSkinPanel::_rewardText)
        .Field("_rewardPanel", &FinishSkinPanel::_rewardPanel);
}

void FinishSkinPanel::Awake() {
    _customButton.Reset(GetComponent<CustomButton>());
    // The listener holds a reference it can test, so an event raised after the panel is gone does
    // nothing.
    engine::Ref<FinishSkinPanel> self(this);
    _rewardEvent.AddListener([self] {
        if (self) self->ShowReward();
    });
}

void FinishSkinPanel::OnDestroy() {
    // Leaving while an advertisement runs must drop the subscription, or the manager would keep a
    // handler for a destroyed panel.
    if (_listening)
        if (RewardManager* ads = RewardManager::Instance())
            ads->RewardReceived.Unsubscribe(this, &FinishSkinPanel::OnRewardReceived);
}

bool FinishSkinPanel::OfferShown() const {
    return _rewardPanel && _rewardPanel->ActiveSelf();
}

void FinishSkinPanel::SetDefault() {
    if (_customButton) _customButton->SetButton(ActionList{}, "");
    if (_rewardPanel) _rewardPanel->SetActive(false);
}

void FinishSkinPanel::UpdateCard(int sibling, bool init) {
    SkinPanelBase::UpdateCard(sibling, init);
    const RewardManager* ads = RewardManager::Instance();
    const bool complete = _skinCard && CardsCounter::Held(_skinCard->SkinType) >= _skinCard->CardsCount;
    // A complete skin has no room for more cards, so there is nothing to multiply.
    if (init || _rewarded || !LevelManager::Instance() || complete || !ads || !ads->MultiplyCradAvilable) {
        SetDefault();
        return;
    }
    // UpdateCard can run many times, but the offer is reported once per panel.
    if (!_rewardShown) {
        SdkFacade::RaiseAdOffer(AdRewardType::more_cards_finish);
        _rewardShown = true;
    }
    if (_rewardText) _rewardText->SetText("x" + std::to_string(Multiplier()) + " CARDS");
    if (_customButton) _customButton->SetButton(_rewardEvent, "");
    if (_rewardPanel) _rewardPanel->SetActive(true);
}

void FinishSkinPanel::ShowReward() {
    RewardManager* ads = RewardManager::Instance();
    // One multiplication per card: a second tap while the advertisement runs asks for nothing more.
    if (_rewarded || _listening || !LevelManager::Instance() || !ads || !ads->MultiplyCradAvilable) return;
    if (!RewardManager::ShowRewarded(AdRewardType::more_cards_finish)) return;
    _listening = true;
    ads->RewardReceived.Subscribe(this, &FinishSkinPanel::OnRewardReceived);
}

void FinishSkinPanel::OnRewardReceived(AdRewardType type) {
    // Rewards of other kinds arrive through the same event; the subscription stays in place until
    // this panel's own kind comes.
    if (type != AdRewardType::more_cards_finish) return;
    if (RewardManager* ads = RewardManager::Instance())
        ads->RewardReceived.Unsubscribe(this, &FinishSkinPanel::OnRewardReceived);
    _listening = false;
    if (_rewarded) return;
    _rewarded = true;
    Multiply(Multiplier());
    // With _rewarded now set, this refresh takes the default branch and removes the offer.
    UpdateCard(-1, false);
}

}  // namespace game
