/*
 * Gives the economy's enums, data structs and components the string names under which the type
 * registry knows them, then binds method names to member functions for use by action lists. One
 * function does it all, in two halves that write to different places: the types go into the
 * registry passed in, while the methods go through static calls on ActionMethods. The compiler
 * can't check any of these strings against the class or method beside it, so a rename in code
 * leaves the string as it was, and a mistyped string still builds.
 */
#include "game/EconomyTypes.h"

#include "engine/content/Reflection.h"
#include "game/Daily/DailyBonus.h"
#include "game/Daily/DailyBonusController.h"
#include "game/Daily/DailyBonusPanel.h"
#include "game/Daily/ResetTimer.h"
#include "game/Interface/ActionList.h"
#include "game/Progress/CollectController.h"
#include "game/Progress/CollectableCurrency.h"
#include "game/Progress/Wallet.h"
#include "game/Quests/QuestCompleteNotify.h"
#include "game/Quests/QuestDestuctable.h"
#include "game/Quests/QuestKinds.h"
#include "game/Quests/QuestManager.h"
#include "game/Quests/QuestPanel.h"
#include "game/Quests/QuestsPanel.h"
#include "game/Rewrds/FinishBanconteReward.h"
#include "game/Rewrds/LevelFinishRewards.h"
#include "game/Rewrds/MultiplierRewardButton.h"
#include "game/Rewrds/RewardCreator.h"
#include "game/Rewrds/RewardManager.h"
#include "game/Rewrds/RewardPanel.h"

namespace game {

// Quests is opened inside the body, not at the top, so that its names stay out of the rest of
// namespace game.
void RegisterEconomyTypes(engine::TypeRegistry& r) {
    using namespace Quests;
    // Names and numbers are written out by hand here. A change to the enum's own values must be
    // repeated in this list, or a name would stand for the wrong state: "Collected" is 1 only
    // because this line says so.
    r.AddEnum<DailyBonusPanelState>("DailyBonusPanelState", {{"Current", 0}, {"Collected", 1}, {"Next", 2}});
    r.AddEnum<QuestPanelState>("QuestPanelState", {{"InProcess", 0}, {"NeedEarn", 1}, {"Completed", 2}});
    r.AddStruct<LevelFinishData>("LevelFinishData");
    r.AddStruct<LevelFinishRewards>("LevelFinishRewards");
    r.AddStruct<DailyRewardNotification>("DailyRewardNotification");
    // Wallet and pick-ups
    r.AddComponent<Wallet>("Wallet");
    r.AddComponent<Collectable>("Collectable");
    r.AddComponent<CollectableCurrency>("CollectableCurrency");
    r.AddComponent<CollectController>("CollectController");
    // Rewards
    r.AddComponent<RewardManager>("RewardManager");
    r.AddComponent<RewardCreator>("RewardCreator");
    r.AddComponent<RewardPanel>("RewardPanel");
    r.AddComponent<FinishBanconteReward>("FinishBanconteReward");
    r.AddComponent<MultiplierRewardButton>("MultiplierRewardButton");
    // Quests
    r.AddComponent<Quest>("Quest");
    r.AddComponent<FinishLevelQuest>("FinishLevelQuest");
    r.AddComponent<KillEnemyQuest>("KillEnemyQuest");
    r.AddComponent<KillBossQuest>("KillBossQuest");
    r.AddComponent<AttachToWallQuest>("AttachToWallQuest");
    // The doubled word is part of the class name, and the string repeats it exactly.
    r.AddComponent<DestroyShelfQuestQuest>("DestroyShelfQuestQuest");
    r.AddComponent<EarnMoneyQuest>("EarnMoneyQuest");
    r.AddComponent<QuestDestuctable>("QuestDestuctable");
    r.AddComponent<QuestManager>("QuestManager");
    r.AddComponent<QuestsPanel>("QuestsPanel");
    r.AddComponent<QuestPanel>("QuestPanel");
    r.AddComponent<QuestCompleteNotify>("QuestCompleteNotify");
    // Daily bonus and timers
    r.AddComponent<ResetTimer>("ResetTimer");
    r.AddComponent<DailyBonusController>("DailyBonusController");
    r.AddComponent<DailyBonusPanel>("DailyBonusPanel");
    r.AddComponent<DailyBonus>("DailyBonus");

    // The class is part of each binding, so one name can serve several classes: "Hide" is bound
    // for both RewardPanel and QuestsPanel, and "ShowReward" for two reward classes.
    ActionMethods::Register<CollectController>("Save", &CollectController::Save);
    ActionMethods::Register<RewardPanel>("Hide", &RewardPanel::Hide);
    ActionMethods::Register<FinishBanconteReward>("ShowReward", &FinishBanconteReward::ShowReward);
    ActionMethods::Register<MultiplierRewardButton>("ShowReward", &MultiplierRewardButton::ShowReward);
    ActionMethods::Register<QuestsPanel>("OnShown", &QuestsPanel::OnShown);
    ActionMethods::Register<QuestsPanel>("OnHidden", &QuestsPanel::OnHidden);
    ActionMethods::Register<QuestsPanel>("Hide", &QuestsPanel::Hide);
    ActionMethods::Register<QuestPanel>("Earn", &QuestPanel::Earn);
    ActionMethods::Register<QuestCompleteNotify>("CompleteProcess", &QuestCompleteNotify::CompleteProcess);
    ActionMethods::Register<DailyBonusPanel>("OnCollectBonus", &DailyBonusPanel::OnCollectBonus);
    ActionMethods::Register<DailyBonusPanel>("HidePanel", &DailyBonusPanel::HidePanel);
}

}  // namespace game
