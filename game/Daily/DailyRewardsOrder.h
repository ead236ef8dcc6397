#pragma once
#include <string>
#include <vector>

#include "engine/content/Reflection.h"
#include "game/Frame/MinMaxValue.h"
#include "game/Rewrds/RewardType.h"

namespace game {

/// One day's reward of the ladder.
struct DailyReward {
    game::RewardType RewardType = game::RewardType::Money;
    MinMaxValue Value;

    static void Reflect(engine::TypeBuilder<DailyReward>& t) {
        t.Field("RewardType", &DailyReward::RewardType).Field("Value", &DailyReward::Value);
    }
};

/// A five-day ladder.
struct DailyRewards {
    std::vector<DailyReward> Rewards = std::vector<DailyReward>(5);

    /// Each day's amount drawn from its range; banknotes in whole tens.
    std::vector<int> GetValues() const {
        std::vector<int> values(5, 0);
        for (size_t i = 0; i < Rewards.size() && i < values.size(); ++i) {
            values[i] = Rewards[i].Value.Value();
            if (Rewards[i].RewardType == game::RewardType::Money) values[i] = values[i] / 10 * 10;
        }
        return values;
    }

    static void Reflect(engine::TypeBuilder<DailyRewards>& t) {
        t.Field("Rewards", &DailyRewards::Rewards)
            .Validate([](const DailyRewards& r, std::vector<std::string>& faults) {
                if (r.Rewards.size() != 5) faults.push_back("Rewards: a ladder has five days");
            });
    }
};

/// The ladders the daily bonus draws a preset from (a data asset named by the game settings).
struct DailyRewardsOrder {
    std::vector<DailyRewards> DailyRewardsPresset;

    static void Reflect(engine::TypeBuilder<DailyRewardsOrder>& t) {
        t.Field("DailyRewardsPresset", &DailyRewardsOrder::DailyRewardsPresset)
            .Validate([](const DailyRewardsOrder& o, std::vector<std::string>& faults) {
                if (o.DailyRewardsPresset.empty())
                    faults.push_back("DailyRewardsPresset: at least one ladder is needed");
            });
    }
};

/// The texts of the daily reminder.
struct DailyRewardNotification {
    std::string Title;
    std::string Body;

    static void Reflect(engine::TypeBuilder<DailyRewardNotification>& t) {
        t.Field("Title", &DailyRewardNotification::Title).Field("Body", &DailyRewardNotification::Body);
    }
};

}  // namespace game
