#include "game/Frame/GameSettings.h"

#include "engine/content/Reflection.h"

namespace game {

GameSettings* GameSettings::_settings = nullptr;

void GameSettings::Init() {
    _settings = this;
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
        .Validate([](const GameSettings& s, std::vector<std::string>& faults) {
            auto range = [&](const MinMaxValue& v, const char* name) {
                if (v.Min > v.Max) faults.push_back(std::string(name) + ": Min is greater than Max");
            };
            range(s.BonusLevels, "BonusLevels");
            range(s.BossLevels, "BossLevels");
            range(s.BonusLevelsDelay, "BonusLevelsDelay");
            range(s.RewardCardsCount, "RewardCardsCount");
            range(s.BancnoteReward, "BancnoteReward");
            if (s.BossLevelDelay < 0) faults.push_back("BossLevelDelay must not be negative");
        });
}

}  // namespace game
