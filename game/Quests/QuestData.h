#pragma once
#include <string>
#include <vector>

#include "engine/content/Reflection.h"
#include "game/Quests/QuestType.h"
#include "game/Rewrds/RewardType.h"

namespace game::Quests {

/// The reward of one quest.
struct RewardData {
    RewardType QuestRewardType = RewardType::Money;
    int Reward = 0;

    static void Reflect(engine::TypeBuilder<RewardData>& t) {
        t.Field("QuestRewardType", &RewardData::QuestRewardType).Field("Reward", &RewardData::Reward);
    }
};

/// The quest record ("Quest Data.json"): the three current quests, their rewards, and per kind a
/// counter, a target and whether its reward was collected. The DamageTime trio is kept for the file's
/// shape; no quest kind uses it.
struct QuestData {
    std::vector<QuestType> LastQuests;
    std::vector<RewardData> QuestRewardDatas;
    bool GirlsSavedIsEarned = false;
    bool LevelsFinishdIsEarned = false;
    bool EnemiesKilledIsEarned = false;
    bool BossesKilledIsEarned = false;
    bool AttachesToWallIsEarned = false;
    bool DamageTimeIsEarned = false;
    bool ShelvesDestroyedIsEarned = false;
    bool MoneyEarnedIsEarned = false;
    /// Last moment the quests were checked against the day change (round-trip local time).
    std::string LastActivityTime;
    int GirlsSaved = 0;
    int LevelsFinishd = 0;
    int EnemiesKilled = 0;
    int BossesKilled = 0;
    int AttachesToWall = 0;
    int DamageTime = 0;
    int ShelvesDestroyed = 0;
    int MoneyEarned = 0;
    int TargetGirlsSaved = 0;
    int TargetLevelsFinishd = 0;
    int TargetEnemiesKilled = 0;
    int TargetBossesKilled = 0;
    int TargetAttachesToWall = 0;
    int TargetDamageTime = 0;
    int TargetShelvesDestroyed = 0;
    int TargetMoneyEarned = 0;
    bool QuestsChecked = false;

    /// A new record: no quests yet, created now.
    QuestData();
    /// Every earned flag, counter, target and QuestsChecked back to false/0.
    void Reset();

    static void Reflect(engine::TypeBuilder<QuestData>& t);
};

}  // namespace game::Quests
