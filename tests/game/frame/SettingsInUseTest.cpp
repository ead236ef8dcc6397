// The settings assets in use (game settings, save registry, capture settings) are reached through
// statics: once the content library that held them is closed they read as none, never as the freed
// objects (a level manager of the next library would otherwise read its boss levels from them).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "game/Frame/GameSettings.h"
#include "game/GameTypes.h"
#include "game/SDKIntegration/ScreenshotTakerSettings.h"
#include "game/Save/SavePathsSettings.h"

namespace {

namespace fs = std::filesystem;

TEST(SettingsInUse, ReadAsNoneOnceTheLibraryHoldingThemIsClosed) {
    engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
    game::RegisterGameTypes(engine::TypeRegistry::Instance());
    const fs::path root = fs::temp_directory_path() / ("ragline_settings_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "settings");
    std::ofstream(root / "settings/Paths.json") << R"({"asset": "SavePathsSettings"})";
    std::ofstream(root / "settings/Game.json")
        << R"({"asset": "GameSettings", "fields": {"BossLevelDelay": 5,
              "_savePathsSettings": {"asset": "settings/Paths.json"}}})";
    std::ofstream(root / "settings/Shots.json") << R"({"asset": "ScreenshotTakerSettings"})";
    engine::DataFolder::Set(root / "data");
    {
        engine::LogCapture quiet;
        auto library = std::make_unique<engine::ContentLibrary>(root);
        auto game = library->LoadAsset<game::GameSettings>("settings/Game.json");
        auto shots = library->LoadAsset<game::ScreenshotTakerSettings>("settings/Shots.json");
        ASSERT_TRUE(game && shots);
        game->Init();
        shots->Init();
        ASSERT_EQ(game::GameSettings::Settings(), game.Get());
        ASSERT_NE(game::SavePathsSettings::Instance(), nullptr);
        ASSERT_EQ(game::ScreenshotTakerSettings::Instance(), shots.Get());
        game = {};
        shots = {};
        library.reset();
    }
    EXPECT_EQ(game::GameSettings::Settings(), nullptr);
    EXPECT_EQ(game::SavePathsSettings::Instance(), nullptr);
    EXPECT_EQ(game::ScreenshotTakerSettings::Instance(), nullptr);
    engine::DataFolder::UseDefault();
    fs::remove_all(root);
}

}  // namespace
