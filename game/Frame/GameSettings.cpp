/*
 * Publishes one settings asset as the game-wide settings and describes its fields and their checks
 * to the content system. Init has to run before the static Settings() gives anything but null, and
 * it also passes start-up on to the save paths asset. Validation is separate from Init and only
 * collects messages.
 */
#include "game/Frame/GameSettings.h"

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "game/Daily/DailyRewardsOrder.h"
#include "game/Quests/QuestsTables.h"
#include "game/Save/SavePathsSettings.h"

namespace game {

// A plain pointer that owns nothing: the asset that ran Init must outlive every reader of
// Settings().
GameSettings* GameSettings::_settings = nullptr;

void GameSettings::Init() {
    // Set before paths->Init(), so code reached from there can already read Settings(). A later
    // Init on another asset takes its place.
    _settings = this;
    if (SavePathsSettings* paths = _savePathsSettings.Get())
        paths->Init();
    else
        engine::Log::Error("GameSettings has no _savePathsSettings: save files will not be registered");
}

void GameSettings::Reflect(engine::TypeBuilder<GameSettings>& t) {
    t.Field("Vibrate", &GameSettings::Vibrate)
        .Field("BonusLevels", &GameSettings::BonusLevels)
        .Field("BossLevels", &GameSettings::BossLevels)
        .Field("BonusLevelsDelay", &GameSettings::BonusLevelsDelay)
        .Field("BonusLevelTipDelay", &GameSettings::BonusLevelTipDelay)
        .Field("BossLevelDelay", &GameSettings::BossLevelDelay)
        .Field("LevelToShowInterstitioal", &GameSettings::LevelToShowInterstitioal)
        .Field("RewardCardsCount", &GameSettings::RewardCardsCount)
        .Field("RewardMultiplier", &GameSettings::RewardMultiplier)
        .Field("MaxCardsForOpenCase", &GameSettings::MaxCardsForOpenCase)
        .Field("KeysCountForOpen", &GameSettings::KeysCountForOpen)
        .Field("BancnoteReward", &GameSettings::BancnoteReward)
        .Field("_savePathsSettings", &GameSettings::_savePathsSettings)
        .Field("QuestsTasks", &GameSettings::QuestsTasks)
        .Field("QuestsRewards", &GameSettings::QuestsRewards)
        .Field("DailyRewardsOrder", &GameSettings::DailyRewardsOrder)
        .Validate([](const GameSettings& s, std::vector<std::string>& faults) {
            // Equal ends pass, because a range includes both: 3 to 3 is accepted, while 5 to 3 is
            // reported. The check adds a message and carries on, so one pass can report several
            // bad ranges.
            auto range = [&](const MinMaxValue& v, const char* name) {
                if (v.Min > v.Max) faults.push_back(std::string(name) + ": Min is greater than Max");
            };
            range(s.BonusLevels, "BonusLevels");
            range(s.BossLevels, "BossLevels");
            range(s.BonusLevelsDelay, "BonusLevelsDelay");
            range(s.RewardCardsCount, "RewardCardsCount");
            range(s.BancnoteReward, "BancnoteReward");
            // Zero, the field's default, is accepted.
            if (s.BossLevelDelay < 0) faults.push_back("BossLevelDelay must not be negative");
        });
}

}  // namespace game
