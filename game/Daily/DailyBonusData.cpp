/*
 * Creates and renews the bonus record; a new ladder always clears the old progress before it draws
 * a preset and its amounts.
 */
#include "game/Daily/DailyBonusData.h"

#include "engine/core/Random.h"
#include "engine/time/LocalClock.h"
#include "game/Daily/DailyRewardsOrder.h"
#include "game/Frame/GameSettings.h"

namespace game {

DailyBonusData::DailyBonusData() {
    const engine::LocalTime midnight = engine::LocalClock::Now().LocalMidnight();
    LastCollectBonusDate = engine::LocalClock::FormatRoundTrip(midnight.AddSeconds(-86400.0));
}

void DailyBonusData::Reset() {
    // With -1 the next day, CollectedBonuses + 1, is index 0.
    CollectedBonuses = -1;
    PressetNum = 0;
    Values.assign(5, 0);
    HasPresset = false;
}

void DailyBonusData::SelectNewPreset() {
    Reset();
    const GameSettings* settings = GameSettings::Settings();
    const DailyRewardsOrder* order = settings && settings->DailyRewardsOrder ? settings->DailyRewardsOrder.Get() : nullptr;
    // Without a ladder HasPresset stays false, so the next OnDailyBonusAvaliable tries to draw
    // again.
    if (!order || order->DailyRewardsPresset.empty()) return;
    PressetNum = engine::Random::Range(0, static_cast<int>(order->DailyRewardsPresset.size()) - 1);
    Values = order->DailyRewardsPresset[PressetNum].GetValues();
    HasPresset = true;
}

}  // namespace game
