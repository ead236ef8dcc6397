/*
 * Creates, resets and maps the quest record. A new record is stamped with the current local time,
 * and Reflect ties each field to its content name. Reset builds on the constructor, replacing the
 * whole record with a new one and then restoring the few fields that must survive.
 */
#include "game/Quests/QuestData.h"

#include "engine/content/Reflection.h"
#include "engine/time/LocalClock.h"

namespace game::Quests {

QuestData::QuestData() : LastActivityTime(engine::LocalClock::FormatRoundTrip(engine::LocalClock::Now())) {}

// Any field not set aside here falls back to its default, including fields added later. For
// example, a record with two quests and 7 of 10 enemies killed keeps both quests and their
// rewards, but its counter and target become 0. As 0 >= 0 passes a completion test like the one in
// Quest::CheckIsCompleted, new targets must be set before progress is judged.
void QuestData::Reset() {
    const std::vector<QuestType> quests = std::move(LastQuests);
    const std::vector<RewardData> rewards = std::move(QuestRewardDatas);
    // Set aside because the constructor would otherwise replace the last activity time with the
    // present moment.
    const std::string time = std::move(LastActivityTime);
    *this = QuestData();
    LastQuests = quests;
    QuestRewardDatas = rewards;
    LastActivityTime = time;
}

// The strings must keep their spelling, "LevelsFinishd" included, to match records already saved
// under them.
void QuestData::Reflect(engine::TypeBuilder<QuestData>& t) {
    t.Field("LastQuests", &QuestData::LastQuests)
        .Field("QuestRewardDatas", &QuestData::QuestRewardDatas)
        .Field("GirlsSavedIsEarned", &QuestData::GirlsSavedIsEarned)
        .Field("LevelsFinishdIsEarned", &QuestData::LevelsFinishdIsEarned)
        .Field("EnemiesKilledIsEarned", &QuestData::EnemiesKilledIsEarned)
        .Field("BossesKilledIsEarned", &QuestData::BossesKilledIsEarned)
        .Field("AttachesToWallIsEarned", &QuestData::AttachesToWallIsEarned)
        .Field("DamageTimeIsEarned", &QuestData::DamageTimeIsEarned)
        .Field("ShelvesDestroyedIsEarned", &QuestData::ShelvesDestroyedIsEarned)
        .Field("MoneyEarnedIsEarned", &QuestData::MoneyEarnedIsEarned)
        .Field("LastActivityTime", &QuestData::LastActivityTime)
        .Field("GirlsSaved", &QuestData::GirlsSaved)
        .Field("LevelsFinishd", &QuestData::LevelsFinishd)
        .Field("EnemiesKilled", &QuestData::EnemiesKilled)
        .Field("BossesKilled", &QuestData::BossesKilled)
        .Field("AttachesToWall", &QuestData::AttachesToWall)
        .Field("DamageTime", &QuestData::DamageTime)
        .Field("ShelvesDestroyed", &QuestData::ShelvesDestroyed)
        .Field("MoneyEarned", &QuestData::MoneyEarned)
        .Field("TargetGirlsSaved", &QuestData::TargetGirlsSaved)
        .Field("TargetLevelsFinishd", &QuestData::TargetLevelsFinishd)
        .Field("TargetEnemiesKilled", &QuestData::TargetEnemiesKilled)
        .Field("TargetBossesKilled", &QuestData::TargetBossesKilled)
        .Field("TargetAttachesToWall", &QuestData::TargetAttachesToWall)
        .Field("TargetDamageTime", &QuestData::TargetDamageTime)
        .Field("TargetShelvesDestroyed", &QuestData::TargetShelvesDestroyed)
        .Field("TargetMoneyEarned", &QuestData::TargetMoneyEarned)
        .Field("QuestsChecked", &QuestData::QuestsChecked);
}

}  // namespace game::Quests
