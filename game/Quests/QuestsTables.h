#pragma once
#include <vector>

#include "engine/content/Reflection.h"
#include "game/Frame/MinMaxValue.h"
#include "game/Rewrds/RewardType.h"

namespace game::Quests {

/// The target range of each quest kind (a data asset named by the game settings).
struct QuestsTasks {
    MinMaxValue SaveGirlsRange;
    MinMaxValue FinishLevelsRange;
    MinMaxValue KillEnemiesRange;
    MinMaxValue KillBossesRange;
    MinMaxValue AttachToWallRange;
    MinMaxValue DestroyShelvesRange;
    MinMaxValue EarnMoneyRange;

    static void Reflect(engine::TypeBuilder<QuestsTasks>& t) {
        t.Field("SaveGirlsRange", &QuestsTasks::SaveGirlsRange)
            .Field("FinishLevelsRange", &QuestsTasks::FinishLevelsRange)
            .Field("KillEnemiesRange", &QuestsTasks::KillEnemiesRange)
            .Field("KillBossesRange", &QuestsTasks::KillBossesRange)
            .Field("AttachToWallRange", &QuestsTasks::AttachToWallRange)
            .Field("DestroyShelvesRange", &QuestsTasks::DestroyShelvesRange)
            .Field("EarnMoneyRange", &QuestsTasks::EarnMoneyRange);
    }
};

/// One reward a quest may pay: an amount range, its kind, and whether banknotes round to tens.
struct QuestReward {
    MinMaxValue Value;
    game::RewardType RewardType = game::RewardType::Money;
    bool Round = false;

    static void Reflect(engine::TypeBuilder<QuestReward>& t) {
        t.Field("Value", &QuestReward::Value)
            .Field("RewardType", &QuestReward::RewardType)
            .Field("Round", &QuestReward::Round);
    }
};

/// The rewards the three quests draw from (at least three).
struct QuestsRewards {
    std::vector<QuestReward> QuestRewards;

    static void Reflect(engine::TypeBuilder<QuestsRewards>& t) {
        t.Field("QuestRewards", &QuestsRewards::QuestRewards)
            .Validate([](const QuestsRewards& r, std::vector<std::string>& faults) {
                if (r.QuestRewards.size() < 3)
                    faults.push_back("QuestRewards: three quests need at least three rewards");
            });
    }
};

}  // namespace game::Quests
