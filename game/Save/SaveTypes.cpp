/*
 * Gives the engine's type registry the names under which the level run, save and reward types are
 * known. One function makes all the calls: enums first, each with its text names and numbers, then
 * plain data as structs and scene behaviours as components. It keeps no state of its own and reads
 * no save data; it only fills the registry passed in by the caller.
 */
#include "game/Save/SaveTypes.h"

#include "engine/content/Reflection.h"
#include "game/Daily/DailyBonusData.h"
#include "game/Daily/DailyRewardsOrder.h"
#include "game/Frame/PlatformSelector.h"
#include "game/GameManager/BossIdentifier.h"
#include "game/GameManager/LevelManager.h"
#include "game/GameManager/LevelSequence.h"
#include "game/GameManager/LevelTester.h"
#include "game/GameManager/Levels.h"
#include "game/Navigation/Arrow.h"
#include "game/Progress/ProgressBehaviour.h"
#include "game/Progress/ProgressObserver.h"
#include "game/Quests/QuestData.h"
#include "game/Quests/QuestsTables.h"
#include "game/Save/SaveManager.h"
#include "game/Save/SavePaths.h"
#include "game/Save/SavePathsSettings.h"

namespace game {

void RegisterSaveTypes(engine::TypeRegistry& r) {
    // Each name is paired with its number by hand, so these lists do not follow the C++ enums: a
    // member added, removed or renumbered there needs the same change here.
    r.AddEnum<BossType>("BossType",
                        {{"Melee", 0}, {"Plasma", 1}, {"Goblin", 2}, {"Sniper", 3}, {"Rifles", 4}});
    r.AddEnum<PlatformType>("PlatformType", {{"IOS", 0}, {"Android", 1}});
    r.AddEnum<CurrencyType>("CurrencyType", {{"Key", 0}, {"Banknote", 1}});
    r.AddEnum<NotAddedType>("NotAddedType", {{"Money", 0}, {"Keys", 1}, {"Skin", 2}});
    // Shares names with NotAddedType but not numbers: Keys is 1 there and 2 here, Skin is 2 there
    // and 3 here. Convert between the two by name, since carrying the raw number across would turn
    // Keys into Packs.
    r.AddEnum<RewardType>("RewardType", {{"Money", 0}, {"Packs", 1}, {"Keys", 2}, {"Skin", 3}});
    r.AddEnum<Quests::QuestType>("QuestType", {{"SaveGirl", 0},
                                               {"FinishLevel", 1},
                                               {"KillEnemy", 2},
                                               {"KillBoss", 3},
                                               {"AttachToWall", 4},
                                               {"DestroyShelf", 5},
                                               {"EarnMoney", 6}});
    // Level run
    r.AddStruct<LevelsPreset>("LevelsPreset");
    r.AddComponent<Levels>("Levels");
    r.AddComponent<LevelManager>("LevelManager");
    r.AddComponent<BossIdentifier>("BossIdentifier");
    r.AddComponent<LevelSequence>("LevelSequence");
    r.AddComponent<LevelTester>("LevelTester");
    r.AddComponent<Arrow>("Arrow");
    r.AddComponent<PlatformSelector>("PlatformSelector");
    // Records and their holders
    r.AddStruct<NotAddedData>("NotAddedData");
    r.AddStruct<ProgressObserver>("ProgressObserver");
    r.AddComponent<ProgressBehaviour>("ProgressBehaviour");
    // The registered name leaves out the Quests qualifier, so the string alone does not tell which
    // namespace the type comes from.
    r.AddStruct<Quests::RewardData>("RewardData");
    r.AddStruct<Quests::QuestData>("QuestData");
    r.AddStruct<DailyBonusData>("DailyBonusData");
    r.AddStruct<SavePaths>("SavePaths");
    r.AddStruct<SavePathsSettings>("SavePathsSettings");
    r.AddComponent<SaveManager>("SaveManager");
    // Designer tables of the quests and the daily bonus
    r.AddStruct<Quests::QuestsTasks>("QuestsTasks");
    r.AddStruct<Quests::QuestReward>("QuestReward");
    r.AddStruct<Quests::QuestsRewards>("QuestsRewards");
    r.AddStruct<DailyReward>("DailyReward");
    r.AddStruct<DailyRewards>("DailyRewards");
    r.AddStruct<DailyRewardsOrder>("DailyRewardsOrder");
    r.AddStruct<DailyRewardNotification>("DailyRewardNotification");
}

}  // namespace game
