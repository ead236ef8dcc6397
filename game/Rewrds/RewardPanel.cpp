/*
 * Runs one entrance for both a win and a loss; the outcome matters only to the cards, which
 * receive it through Activate(). Hide() plays the exit trigger and leaves the rewards as they are.
 */
#include "game/Rewrds/RewardPanel.h"

#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "game/GameManager/LevelManager.h"
#include "game/Rewrds/FinishBanconteReward.h"
#include "game/Skins/CardsReward.h"

namespace game {

void RewardPanel::Reflect(engine::TypeBuilder<RewardPanel>& t) {
    t.Base<InterfaceElement>().Field("_banknoteReward", &RewardPanel::_banknoteReward)
        .Field("_cardsReward", &RewardPanel::_cardsReward);
}

void RewardPanel::Appear(bool win) {
    EnableAnimator();
    Trigger("Show");
    if (_banknoteReward) {
        _banknoteReward->Show();
        // Called at each appearance, so the multiplier offer follows the advertisement flag as it
        // stands now.
        _banknoteReward->UpdateState();
    }
    if (_cardsReward && LevelManager::Instance()) _cardsReward->Activate(win);
    engine::EventLog::Record("PanelShown", {{"name", gameObject()->Name()}});
}

void RewardPanel::OnLevelWin() {
    Appear(true);
}

void RewardPanel::OnLevelFeild() {
    Appear(false);
}

void RewardPanel::Hide() {
    EnableAnimator();
    Trigger("Hide");
}

}  // namespace game
