/*
 * Runs a round of case openings paid with keys, and a second free round after an advertisement.
 * Show fills the cases, works out how many may open and subscribes to each case; every opening
 * then comes back through OnCaseOpen, which counts down and, at zero, closes the remaining cases
 * and brings up the buttons. _rewarded means an offer is standing: it is set when the offer
 * appears and cleared by OnRewardReceived, which starts the free round. _rewardIsGetted stays set
 * from then on.
 */
#include "game/Skins/OpenCasePanel.h"

#include "engine/animation/Animator.h"
#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/Frame/GameSettings.h"
#include "game/Interface/FinishText.h"
#include "game/Interface/NextButton.h"
#include "game/Progress/ProgressObserver.h"
#include "game/Rewrds/RewardManager.h"
#include "game/Rewrds/RewardPanel.h"
#include "game/Skins/CaseContent.h"
#include "game/Skins/OpenCaseButton.h"
#include "game/Skins/TryMoreButton.h"

namespace game {

void OpenCasePanel::Reflect(engine::TypeBuilder<OpenCasePanel>& t) {
    t.Base<ShowHidePanel>()
        .Field("_finishPanel", &OpenCasePanel::_finishPanel)
        .Field("_levelNumber", &OpenCasePanel::_levelNumber)
        .Field("_finishTitle", &OpenCasePanel::_finishTitle)
        .Field("_finishText", &OpenCasePanel::_finishText)
        .Field("_gameSettings", &OpenCasePanel::_gameSettings)
        .Field("_cardCaseTemplate", &OpenCasePanel::_cardCaseTemplate)
        .Field("_banknoteCaseTemplate", &OpenCasePanel::_banknoteCaseTemplate)
        .Field("_cases", &OpenCasePanel::_cases)
        .Field("_tryMoreButton", &OpenCasePanel::_tryMoreButton)
        .Field("_nextButton", &OpenCasePanel::_nextButton)
        .Field("_goldenCards", &OpenCasePanel::_goldenCards);
}

void OpenCasePanel::Awake() {
    ShowHidePanel::Awake();
    _animator.Reset(GetComponent<engine::Animator>());
}

// The panel's own settings asset wins over the global one, and 3 is used when neither exists.
int OpenCasePanel::KeysForOpen() const {
    const GameSettings* settings = _gameSettings ? _gameSettings.Get() : GameSettings::Settings();
    return settings ? settings->KeysCountForOpen : 3;
}

void OpenCasePanel::ResetTokens() {
    for (const auto& token : _goldenCards)
        if (token) {
            token->Rebind();
            token->SetEnabled(false);
        }
    // Counts down from the number of tokens, so the last token in the list is the first to play.
    _goldenCardsNow = static_cast<int>(_goldenCards.size());
}

void OpenCasePanel::Show() {
    // One showing per panel: a second call would refill the cases and subscribe to them again.
    if (_inited) return;
    ShowHidePanel::Show();
    if (_finishPanel) {
        _finishPanel->SetEnabled(true);
        _finishPanel->SetTrigger("Hide");
    }
    if (_finishText) _finishText->Hide();
    // The finish reward makes way too (it sits on the economy's canvas, above this one).
    for (RewardPanel* reward : engine::Runtime::Get().FindObjectsOfType<RewardPanel>())
        reward->Hide();
    for (const auto& a : {_levelNumber, _animator, _finishTitle})
        if (a) a->SetEnabled(true);
    _inited = true;
    std::vector<OpenCaseButton*> buttons;
    for (const auto& c : _cases)
        if (c) {
            // The screen counts on its keys running out, so every case here costs one.
            c->SetKeysAddiction(true);
            buttons.push_back(c.Get());
        }
    const GameSettings* settings = _gameSettings ? _gameSettings.Get() : GameSettings::Settings();
    CaseContent::Fill(buttons, _cardCaseTemplate, _banknoteCaseTemplate,
                      settings ? settings->MaxCardsForOpenCase : 5);
    const ProgressObserver* progress = ProgressObserver::Instance();
    const int keys = progress ? progress->KeysCount() : 0;
    // Keys held beyond the price of a full round. With 5 keys and a round of 3 this is 2 and three
    // cases may open; with 2 keys it is -1 and only two may open.
    _cardDifference = keys - KeysForOpen();
    _opensLeft = std::min(KeysForOpen(), keys);
    ResetTokens();
    if (RewardManager* ads = RewardManager::Instance()) {
        ads->RewardReceived.Subscribe(this, &OpenCasePanel::OnRewardReceived);
        _listening = true;
    }
    // Subscribed to the cases that were just filled; OnDestroy undoes this over _cases, which
    // holds the same buttons.
    for (OpenCaseButton* b : buttons)
        b->CaseIsOpen.Subscribe(this, &OpenCasePanel::OnCaseOpen);
    if (_tryMoreButton) _tryMoreButton->Hide();
    engine::EventLog::Record("CaseScreenShown", {{"keys", keys}, {"opens", _opensLeft}});
}

void OpenCasePanel::OnCaseOpen(OpenCaseButton* button) {
    (void)button;
    // The key just spent is written at once: a game closed now neither loses nor regains it.
    ProgressObserver::Save();
    // Openings beyond the allowance, or while an offer stands, leave tokens and counters alone.
    if (_rewarded || _opensLeft <= 0) return;
    // _goldenCardsNow is a count, so the token's index is one less: three tokens play as 2, 1, 0.
    // The range check covers a list shorter than the number of openings.
    if (_goldenCardsNow >= 1 && _goldenCardsNow <= static_cast<int>(_goldenCards.size()))
        if (const auto& token = _goldenCards[static_cast<size_t>(_goldenCardsNow - 1)])
            token->SetEnabled(true);
    --_goldenCardsNow;
    --_opensLeft;
    if (_opensLeft > 0) return;
    // Reached on the last allowed opening. Whatever is still shut stops taking taps, and
    // closedLeft records that there is something left to offer.
    bool closedLeft = false;
    for (const auto& c : _cases)
        if (c && !c->IsOpen()) {
            c->SetOpenable(false);
            closedLeft = true;
        }
    const RewardManager* ads = RewardManager::Instance();
    // An offer needs a shut case, an advertisement ready at this moment and a button to show;
    // otherwise only the next button appears.
    if (closedLeft && ads && ads->CaseRewardAvilable && _tryMoreButton) {
        _tryMoreButton->Show();
        _rewarded = true;
    }
    if (_nextButton) {
        _nextButton->ShowNext();
        // The next button moves aside for the first offer alone; after a reward has been received
        // it stays where ShowNext puts it.
        if (_rewarded && !_rewardIsGetted) _nextButton->MoveAtReward();
    }
}

void OpenCasePanel::OnRewardReceived(AdRewardType type) {
    // Other placements raise the same event, and a repeat for this one finds _rewarded already
    // cleared, so one offer gives one free round.
    if (type != AdRewardType::open_case || !_rewarded) return;
    // Three more cases, free: the advertisement paid for them.
    _opensLeft = KeysForOpen();
    ResetTokens();
    _rewarded = false;
    _rewardIsGetted = true;
    for (const auto& c : _cases)
        if (c && !c->IsOpen()) {
            // Both switches are needed: the cases were closed to taps when the keys ran out, and a
            // case still asking for a key would refuse a player who has none.
            c->SetKeysAddiction(false);
            c->SetOpenable(true);
        }
    if (_tryMoreButton) _tryMoreButton->Hide();
    if (_nextButton) _nextButton->Hide();
    engine::EventLog::Record("CasesRefilled", {{"opens", _opensLeft}});
}

void OpenCasePanel::OnDestroy() {
    // The manager may already be gone during teardown, so it is looked up again here.
    if (_listening)
        if (RewardManager* ads = RewardManager::Instance())
            ads->RewardReceived.Unsubscribe(this, &OpenCasePanel::OnRewardReceived);
    for (const auto& c : _cases)
        if (c) c->CaseIsOpen.Unsubscribe(this, &OpenCasePanel::OnCaseOpen);
}

}  // namespace game
