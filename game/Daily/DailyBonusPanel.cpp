/*
 * Shows the five-day ladder and pays out its current day. UpdateData reads the controller's record
 * and the matching preset from the game settings, and gives every tile its state. Collecting
 * checks availability, lets the controller store the day, passes the reward to RewardCreator,
 * redraws the tiles and hides the panel.
 */
#include "game/Daily/DailyBonusPanel.h"

#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Daily/DailyBonus.h"
#include "game/Daily/DailyBonusController.h"
#include "game/Daily/DailyBonusData.h"
#include "game/Daily/DailyRewardsOrder.h"
#include "game/Frame/GameSettings.h"
#include "game/Interface/ShowHidePanel.h"
#include "game/Rewrds/RewardCreator.h"

namespace game {

namespace {
// The stored number can outlast a change to the settings asset, so it is checked against the
// present list; null means there is no ladder to draw or pay.
const DailyRewards* Preset(const DailyBonusData& data) {
    const GameSettings* settings = GameSettings::Settings();
    const DailyRewardsOrder* order =
        settings && settings->DailyRewardsOrder ? settings->DailyRewardsOrder.Get() : nullptr;
    if (!order || data.PressetNum < 0 ||
        data.PressetNum >= static_cast<int>(order->DailyRewardsPresset.size()))
        return nullptr;
    return &order->DailyRewardsPresset[data.PressetNum];
}
}  // namespace

void DailyBonusPanel::Reflect(engine::TypeBuilder<DailyBonusPanel>& t) {
    t.Field("_showHidePanel", &DailyBonusPanel::_showHidePanel)
        .Field("_dailyBonuses", &DailyBonusPanel::_dailyBonuses)
        .Field("_collectButton", &DailyBonusPanel::_collectButton);
}

void DailyBonusPanel::Awake() {
    _instance.Reset(this);
}

void DailyBonusPanel::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset(nullptr);
}

void DailyBonusPanel::Show() {
    // Each opening allows one collection again.
    _isCollected = false;
    UpdateData();
    if (_showHidePanel) _showHidePanel->Show();
}

void DailyBonusPanel::UpdateData() {
    DailyBonusController* controller = DailyBonusController::Instance();
    if (!controller || !controller->HasData()) return;
    const DailyBonusData& data = controller->DailyBonusData();
    const DailyRewards* preset = Preset(data);
    if (!preset) return;
    // The index of the last collected day. With c at 1, tiles 0 and 1 are Collected, tile 2 is
    // Current and tiles 3 and 4 are Next; with c at 4 no tile is Current.
    const int c = data.CollectedBonuses;
    for (int i = 0; i < static_cast<int>(_dailyBonuses.size()) && i < 5; ++i) {
        DailyBonus* tile = _dailyBonuses[i].Get();
        if (!tile) continue;
        const DailyReward& reward = preset->Rewards[i];
        // A record with fewer amounts than tiles shows 0 for the rest.
        const int value = i < static_cast<int>(data.Values.size()) ? data.Values[i] : 0;
        if (i < c + 1) {
            tile->Set(DailyBonusPanelState::Collected, reward, value, false);
        } else if (i == c + 1) {
            tile->Set(DailyBonusPanelState::Current, reward, value, true);
            _currentDailyBonus.Reset(tile);
        } else {
            tile->Set(DailyBonusPanelState::Next, reward, value, false);
        }
    }
}

void DailyBonusPanel::OnCollectBonus() {
    if (_isCollected) return;
    DailyBonusController* controller = DailyBonusController::Instance();
    if (!controller || !controller->HasData()) return;
    // Only a bonus that is there now is paid: the panel may have been opened before the clock moved back.
    if (!controller->IsAvailable()) {
        engine::Log::Warning("The daily bonus is not available yet; nothing is collected");
        return;
    }
    // Set only after the availability check, so a refused tap can be repeated later in the same
    // opening, while a second tap after a successful one does nothing.
    _isCollected = true;
    const DailyBonusData& data = controller->DailyBonusData();
    const DailyRewards* preset = Preset(data);
    // Day, amount and slot are all worked out before the controller's OnCollectBonus, which raises
    // CollectedBonuses in this same record; read afterwards, they would belong to the following
    // day.
    const int day = data.CollectedBonuses + 1;
    if (!preset || day < 0 || day >= 5) return;
    const DailyReward reward = preset->Rewards[day];
    const int amount = day < static_cast<int>(data.Values.size()) ? data.Values[day] : 0;
    // Runs from 10 for the first day to 14 for the fifth.
    const int slot = data.CollectedBonuses + 11;
    // The day is stored as collected before the reward is granted: a crash in between can cost this
    // day's reward, but a grant can never be paid again for the same day.
    controller->OnCollectBonus();
    const char* kind = reward.RewardType == RewardType::Keys    ? "Keys"
                       : reward.RewardType == RewardType::Money ? "Money"
                       : reward.RewardType == RewardType::Packs ? "Packs"
                                                                : "Skin";
    engine::EventLog::Record("DailyBonusCollected", {{"day", day + 1}, {"type", kind}, {"amount", amount}});
    DailyBonus* tile = day < static_cast<int>(_dailyBonuses.size()) ? _dailyBonuses[day].Get() : nullptr;
    // Banknotes and keys fly to the wallet; cases and a skin open on the free-case panel.
    if (RewardCreator* creator = RewardCreator::Instance())
        creator->Create(reward.RewardType, amount, tile ? tile->FromPoint() : transform(), slot);
    // The record has moved on by now, so the paid tile turns to Collected and the following one to
    // Current.
    UpdateData();
    // A routine dies with a deactivated object, so an inactive panel is hidden at once instead of
    // after the delay.
    if (gameObject()->ActiveInHierarchy())
        StartCoroutine(CorHide());
    else
        HidePanel();
}

engine::Routine DailyBonusPanel::CorHide() {
    // Leaves the redrawn tiles in view for a second before the panel goes.
    co_await engine::WaitForSeconds(1.0f);
    HidePanel();
}

void DailyBonusPanel::HidePanel() {
    if (_showHidePanel) _showHidePanel->Hide();
}

}  // namespace game
