/*
 * Drives one shop card: every update compares the cards held, the banknotes and the
 * advertisement's state, picks a look, and gives the card's button the action that fits. Taps come
 * back through three prepared action lists to choose the card, buy one card or ask for the
 * advertisement. Gains go through CardsCounter, after which the card refreshes itself or has the
 * shop do it. The tap action is fixed when the look is drawn, so a change of IsSelected needs
 * another UpdateCard to take effect.
 */
#include "game/Skins/SkinPanel.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Audio/GameSounds.h"
#include "game/Interface/CustomButton.h"
#include "game/Progress/ProgressObserver.h"
#include "game/Rewrds/RewardManager.h"
#include "game/SDKIntegration/SdkFacade.h"
#include "game/Skins/CardsCounter.h"
#include "game/Skins/PursachedCardsCount.h"
#include "game/Skins/ShopBase.h"
#include "game/Skins/SkinCard.h"

namespace game {

// The content name "_progress" belongs to the bar object here; in code, _progress is the base
// class's running fill routine.
void SkinPanel::Reflect(engine::TypeBuilder<SkinPanel>& t) {
    t.Base<SkinPanelBase>()
        .Field("_cardPrice", &SkinPanel::_cardPrice)
        .Field("_cardsReward", &SkinPanel::_cardsReward)
        .Field("_inactiveColor", &SkinPanel::_inactiveColor)
        .Field("_buy", &SkinPanel::_buy)
        .Field("_reward", &SkinPanel::_reward)
        .Field("_progress", &SkinPanel::_progressBar)
        .Field("_cardCount", &SkinPanel::_cardCount)
        .Field("_skinButton", &SkinPanel::_skinButton)
        .Field("_lightImage", &SkinPanel::_lightImage)
        .Field("_lockedRect", &SkinPanel::_lockedRect)
        .Field("_newCardsTemplate", &SkinPanel::_newCardsTemplate);
}

void SkinPanel::Awake() {
    // The listeners hold a Ref and test it, so an action fired after the panel is gone does
    // nothing.
    engine::Ref<SkinPanel> self(this);
    _setSelectedEvent.AddListener([self] {
        if (self) self->SetChoosen();
    });
    _buyCardEvent.AddListener([self] {
        if (self) self->BuyCard();
    });
    _showRwardEvent.AddListener([self] {
        if (self) self->ShowReward();
    });
}

void SkinPanel::OnDestroy() {
    // The subscription carries a pointer to this panel, so it has to end before the panel does.
    if (_listening)
        if (RewardManager* ads = RewardManager::Instance())
            ads->RewardReceived.Unsubscribe(this, &SkinPanel::OnRewardReceived);
}

void SkinPanel::Init(const SkinCard& skinKard, engine::Transform* parent, ShopBase* shop) {
    SkinPanelBase::Init(skinKard, parent, shop);
    // Cards already held become the baseline, so only later gains pop up as new.
    _pastCardsCount = CardsCounter::Held(skinKard.SkinType);
}

void SkinPanel::Activate() {
    SkinPanelBase::Activate();
    if (_skinCard) CardsCounter::Select(*_skinCard);
}

// Removes the outline only; IsSelected and the button's action stay as they were.
void SkinPanel::Deactivate() {
    if (_cardChoosenOutline) _cardChoosenOutline->SetActive(false);
}

void SkinPanel::SetChoosen() {
    if (_shop) _shop->SetChoosen(this);
}

std::string SkinPanel::PriceText() const {
    return _cardPrice ? _cardPrice->GetText() : std::string();
}

std::string SkinPanel::RewardText() const {
    return _cardsReward ? _cardsReward->GetText() : std::string();
}

void SkinPanel::SetTap(const ActionList& actions) {
    if (_skinButton) _skinButton->SetButton(actions, "");
}

void SkinPanel::UpdateCard(int sibling, bool init) {
    if (!_skinCard) return;
    // A negative index, as the base Init passes, leaves the card's place among its siblings alone.
    if (sibling >= 0) transform()->SetSiblingIndex(sibling);
    const int held = CardsCounter::Held(_skinCard->SkinType);
    // A complete card returns early: it skips the base update, so no fill animation starts, and it
    // shows no popup for the last cards.
    if (held >= _skinCard->CardsCount) {
        UnlockedLook();
        _pastCardsCount = held;
        return;
    }
    const ProgressObserver* progress = ProgressObserver::Instance();
    const RewardManager* ads = RewardManager::Instance();
    // Buying comes before the advertisement. With a price of 30, a balance of 40 shows the buy
    // look even if an advertisement is ready; a balance of 20 shows the advertisement, or the
    // greyed price when none is available or this card has used its own.
    if (progress && progress->BanknoteCount() >= _skinCard->CardsPrice) {
        BuyLook(true);
    } else if (!ads || !ads->ShopRewardAvilable || Rewarded) {
        BuyLook(false);
    } else {
        RewardLook();
    }
    SkinPanelBase::UpdateCard(sibling, init);
    // With 3 cards at the last update and 5 now, the popup gets 2. The first update passes init as
    // true and stays silent.
    if (!init && held > _pastCardsCount) ShowNewCards(held - _pastCardsCount);
    _pastCardsCount = held;
}

void SkinPanel::UnlockedLook() {
    _look = Look::Unlocked;
    // A fill routine still running from an earlier update would go on overwriting the fill set
    // below.
    StopCoroutine(_progress);
    if (_progressBar) _progressBar->SetActive(false);
    if (_cardCount) _cardCount->SetActive(false);
    if (_reward) _reward->gameObject()->SetActive(false);
    if (_buy) _buy->gameObject()->SetActive(false);
    // The picture takes the whole frame: nothing is left to collect.
    if (auto* frame = _lightImage ? _lightImage->GetComponent<engine::RectTransform>() : nullptr) {
        // Both pictures take the frame's place: the locked one must not peek out around the full one.
        if (_lockedRect) {
            _lockedRect->SetAnchoredPosition(frame->AnchoredPosition());
            _lockedRect->SetSizeDelta(frame->SizeDelta());
        }
        if (auto* picture =
                _fillKardImage ? _fillKardImage->GetComponent<engine::RectTransform>() : nullptr) {
            picture->SetAnchoredPosition(frame->AnchoredPosition());
            picture->SetSizeDelta(frame->SizeDelta());
        }
    }
    if (_lightImage) _lightImage->SetEnabled(true);
    // The selected card gets an empty list, since tapping it again has nothing left to choose.
    SetTap(IsSelected ? ActionList{} : _setSelectedEvent);
    // The base update that normally reads the count is skipped for unlocked cards, so count and
    // fill are set here, without animation.
    _currentCardsCount = CardsCounter::Held(_skinCard->SkinType);
    _currentFill = static_cast<float>(_currentCardsCount) / static_cast<float>(_targetCardsCount);
    SetFills(_currentFill);
}

void SkinPanel::BuyLook(bool affordable) {
    _look = affordable ? Look::BuyAffordable : Look::BuyUnaffordable;
    if (_buy) _buy->gameObject()->SetActive(true);
    if (_reward) _reward->gameObject()->SetActive(false);
    if (_cardPrice) _cardPrice->SetText(std::to_string(_skinCard->CardsPrice));
    // The first tap on a card only selects it; buying takes another tap once it is selected and
    // redrawn.
    if (!IsSelected)
        SetTap(_setSelectedEvent);
    else
        SetTap(affordable ? _buyCardEvent : ActionList{});
    if (affordable) {
        if (_cardPrice) _cardPrice->SetColor({1, 1, 1, 1});
        if (_lightImage) _lightImage->SetEnabled(true);
    } else {
        if (_cardsReward) _cardsReward->SetText("+1");
        if (_cardPrice) _cardPrice->SetColor(_inactiveColor);
        if (_lightImage) _lightImage->SetEnabled(false);
    }
}

void SkinPanel::RewardLook() {
    _look = Look::Reward;
    if (_buy) _buy->gameObject()->SetActive(false);
    if (_reward) _reward->gameObject()->SetActive(true);
    if (_lightImage) _lightImage->SetEnabled(true);
    SetTap(IsSelected ? _showRwardEvent : _setSelectedEvent);
    // Every update may come back to this look, but the offer is reported once in the panel's life.
    if (!_rewardShown) {
        _rewardShown = true;
        SdkFacade::RaiseAdOffer(AdRewardType::more_cards_menu);
    }
    if (_cardsReward) _cardsReward->SetText("+" + std::to_string(_skinCard->CardsForReward));
}

void SkinPanel::BuyCard() {
    if (!_skinCard || !_shop) return;
    // Paid and added in one write of the progress record (nothing when short or complete).
    if (!CardsCounter::Buy(*_skinCard)) return;
    GameSounds::Play("CardGot");
    // With 9 of 10 held, this purchase completes the card: the shop gets a full update first and
    // is then asked to choose it. Any earlier purchase asks for a partial update, as the lower
    // balance can change what other cards offer.
    if (CardsCounter::Held(_skinCard->SkinType) >= _skinCard->CardsCount) {
        _shop->UpdateShop(true);
        _shop->SetChoosen(this);
    } else {
        _shop->UpdateShop(false);
    }
}

void SkinPanel::ShowReward() {
    RewardManager* ads = RewardManager::Instance();
    // One advertisement at a time, and only this card listens for its reward: a reward is paid to the
    // card it was asked for, once.
    if (!ads || _listening || Rewarded || !_skinCard) return;
    // When no advertisement starts, nothing is subscribed and a later tap can try again.
    if (!SdkFacade::ShowRewarded(AdRewardType::more_cards_menu)) return;
    // _listening mirrors the subscription: it blocks a second request and tells OnDestroy whether
    // there is something to undo.
    _listening = true;
    ads->RewardReceived.Subscribe(this, &SkinPanel::OnRewardReceived);
}

void SkinPanel::OnRewardReceived(AdRewardType type) {
    // Rewards of other placements are ignored and the panel keeps listening for its own.
    if (type != AdRewardType::more_cards_menu) return;
    if (RewardManager* ads = RewardManager::Instance())
        ads->RewardReceived.Unsubscribe(this, &SkinPanel::OnRewardReceived);
    _listening = false;
    if (Rewarded || !_skinCard) return;
    // Set before the refresh below, so UpdateCard no longer picks the reward look for this card.
    Rewarded = true;
    CardsCounter::Add(*_skinCard, _skinCard->CardsForReward);
    GameSounds::Play("CardGot");
    // Still locked, the card redraws itself in its current place; init is false, so the cards just
    // added pop up.
    if (!_skinCard->Unlocked()) {
        UpdateCard(transform()->GetSiblingIndex(), false);
    } else if (_shop) {
        _shop->UpdateShop(true);
        _shop->SetChoosen(this);
    }
}

void SkinPanel::ShowNewCards(int diff) {
    if (!_newCardsTemplate) return;
    engine::GameObject* go = engine::Instantiate(_newCardsTemplate, transform());
    PursachedCardsCount* popup = go ? go->GetComponent<PursachedCardsCount>() : nullptr;
    if (!popup) {
        engine::Log::Error("SkinPanel: the new-cards template holds no PursachedCardsCount");
        return;
    }
    // Indices start at zero, so the popup becomes the card's third child.
    go->transform()->SetSiblingIndex(2);
    popup->Show(diff);
}

}  // namespace game
