#pragma once
#include "engine/content/Asset.h"
#include "engine/content/ReflectFwd.h"
#include "game/Frame/MinMaxValue.h"

namespace game {

class SavePathsSettings;
struct DailyRewardsOrder;
namespace Quests {
struct QuestsTasks;
struct QuestsRewards;
}  // namespace Quests

/// The game-wide settings asset (content/settings/GameSettings.json): level pacing, rewards and
/// the cases' limits. Settings() is the asset the start scene initialised.
class GameSettings {
public:
    bool Vibrate = true;
    MinMaxValue BonusLevels;
    MinMaxValue BossLevels;
    MinMaxValue BonusLevelsDelay;
    int BonusLevelTipDelay = 0;
    int BossLevelDelay = 0;
    int LevelToShowInterstitioal = 2;
    MinMaxValue RewardCardsCount;
    int RewardMultiplier = 3;
    int MaxCardsForOpenCase = 5;
    int KeysCountForOpen = 3;
    MinMaxValue BancnoteReward;
    engine::Asset<SavePathsSettings> _savePathsSettings;
    engine::Asset<Quests::QuestsTasks> QuestsTasks;
    engine::Asset<Quests::QuestsRewards> QuestsRewards;
    engine::Asset<game::DailyRewardsOrder> DailyRewardsOrder;

    /// The settings in use (null before the start scene ran Init).
    static GameSettings* Settings() { return _settings; }
    /// Makes this asset the game's settings and reads the save-file registry.
    void Init();

    static void Reflect(engine::TypeBuilder<GameSettings>& t);

private:
    static GameSettings* _settings;
};

}  // namespace game
