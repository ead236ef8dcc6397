#pragma once
#include <string>
#include <vector>

#include "engine/content/Reflection.h"

namespace game {

/// The daily-bonus record ("Daily Bonus.json"): when the ladder's wait started, the last collected
/// day (-1: none), the chosen preset and each day's amount.
struct DailyBonusData {
    /// The bonus becomes available 12 hours after this moment (round-trip local time).
    std::string LastCollectBonusDate;
    int CollectedBonuses = 0;
    int PressetNum = 0;
    std::vector<int> Values = std::vector<int>(5, 0);
    bool HasPresset = false;

    /// A new record: its wait counts from yesterday's local midnight, so the bonus is there today.
    DailyBonusData();
    /// No day collected, no preset.
    void Reset();
    /// A new ladder: a preset drawn at random and its five amounts.
    void SelectNewPreset();

    static void Reflect(engine::TypeBuilder<DailyBonusData>& t) {
        t.Field("LastCollectBonusDate", &DailyBonusData::LastCollectBonusDate)
            .Field("CollectedBonuses", &DailyBonusData::CollectedBonuses)
            .Field("PressetNum", &DailyBonusData::PressetNum)
            .Field("Values", &DailyBonusData::Values)
            .Field("HasPresset", &DailyBonusData::HasPresset);
    }
};

}  // namespace game
