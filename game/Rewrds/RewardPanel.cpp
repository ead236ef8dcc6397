#include "game/Rewrds/RewardPanel.h"

#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "game/Rewrds/FinishBanconteReward.h"

namespace game {

void RewardPanel::Reflect(engine::TypeBuilder<RewardPanel>& t) {
    t.Base<InterfaceElement>().Field("_banknoteReward", &RewardPanel::_banknoteReward);
}

void RewardPanel::Appear() {
    EnableAnimator();
    Trigger("Show");
    if (_banknoteReward) {
        _banknoteReward->Show();
        _banknoteReward->UpdateState();
    }
    engine::EventLog::Record("PanelShown", {{"name", gameObject()->Name()}});
}

void RewardPanel::OnLevelWin() {
    Appear();
}

void RewardPanel::OnLevelFeild() {
    Appear();
}

void RewardPanel::Hide() {
    EnableAnimator();
    Trigger("Hide");
}

}  // namespace game
