// The run of levels: which scene each level number loads, the boss predicted for the next boss
// level, the stored level counter, and the test launch. A small build made for the test: boss scenes
// at build indices 2..6 (five of them), regular scenes 7..19, 20 scenes in all, a boss every fifth level.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <cstdlib>
#include <memory>
#include <ostream>

#include "engine/core/EventLog.h"
#include "engine/core/Random.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StoredSettings.h"
#include "game/GameManager/LevelManager.h"
#include "game/GameManager/Levels.h"
#include "game/gamemanager/LevelTestSupport.h"

namespace {

using game::BossType;
using game::LevelManager;

// Runs a LevelManager over a small invented build, with its stored settings in a temporary folder
// of their own. Some tests leave the holder dormant and ask for scenes directly; the others
// activate it and run one frame, so that Start picks the level as in a real run. For those, stored
// values, the launch level and the test switch have to be set before activation. What was saved is
// read back through a newly made StoredSettings, which shows what reached the file and not what
// the shared instance remembers.
class LevelManagerTest : public leveltest::LevelTest {
protected:
    LevelManagerTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ragline-levels-XXXXXX").string();
        // mkdtemp replaces the X characters inside the buffer it is given, so the string must be
        // writable and holds the real folder name only after this call.
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        engine::DataFolder::Set(_root);
        auto settings = std::make_shared<game::GameSettings>();
        settings->BossLevels = {2, 6};
        settings->BossLevelDelay = 5;
        holder = leveltest::Dormant("LevelManager");
        levels = holder->AddComponent<game::Levels>();
        // Boss types by boss scene (for the random picks) and by the first boss level numbers.
        const BossType order[] = {BossType::Melee, BossType::Plasma, BossType::Goblin, BossType::Sniper,
                                  BossType::Rifles};
        // Both tables come from the same order, so a lookup by scene and one by level agree: i = 0
        // makes Melee scene 2 and level 5, i = 4 makes Rifles scene 6 and level 25.
        for (int i = 0; i < 5; ++i) {
            levels->BossLevels().Add(order[i], game::LevelsPreset{{2 + i}});
            levels->LevelsBossIdentiers().Add(5 * (i + 1), order[i]);
        }
        manager = holder->AddComponent<LevelManager>();
        manager->SetSettings(engine::Asset<game::GameSettings>(settings));
        manager->SetLevels(levels);
        manager->SetSceneCount(20);
    }
    ~LevelManagerTest() override {
        // The launch level is static and outlives the manager; left set, it would turn the next
        // test into a test launch.
        LevelManager::SetLaunchLevel(0);
        engine::DataFolder::UseDefault();
        std::error_code ec;
        // The error_code form reports a failure without throwing, which matters inside a
        // destructor.
        std::filesystem::remove_all(_root, ec);
    }

    /// The scene of level `n`, chosen as the manager does while level `n` is current.
    int Scene(int n) {
        manager->StartTestLaunch(n);
        return manager->SelectLevel(n);
    }
    // Computes the expected scene with the engine's own generator, so the cases pin down the seed
    // and the range and not a particular number.
    static int Draw(uint32_t seed, int min, int max) { return engine::RandomSource(seed).Range(min, max); }

    std::filesystem::path _root;
    engine::GameObject* holder = nullptr;
    game::Levels* levels = nullptr;
    LevelManager* manager = nullptr;
};

TEST_F(LevelManagerTest, LevelNumbersMapToScenesOfTheBuild) {
    struct Case {
        int level, scene;
        const char* why;
    };
    // Before level 6 there is one boss level, so it is the fifth regular level: 7 + 4 = 11. Level
    // 17 has three boss levels before it (5, 10, 15) and there are 13 regular scenes, so its seed
    // is 17 - 3 - 13 = 1. Level 30 is a boss level past the five designed ones, and its seed is 30
    // - 13 = 17.
    const Case cases[] = {
        {1, 7, "the first regular scene"},
        {4, 10, "regular scenes in build order"},
        {6, 11, "level 5 was a boss level: level 6 takes the next regular scene"},
        {5, 2, "the first boss scene"},
        {10, 3, "the second boss scene"},
        {25, 6, "the fifth and last designed boss scene (four bosses before it)"},
        {30, Draw(30 - 13, 2, 6), "past the designed bosses: drawn with the seed level - regular scenes"},
        {17, Draw(1, 7, 19), "past the regular scenes: drawn with the seed n - c - R"},
        {18, Draw(2, 7, 19), "the next random regular level draws with the next seed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Scene(c.level), c.scene) << "level " << c.level << ": " << c.why;
    EXPECT_EQ(Scene(17), Scene(17)) << "a replayed level loads the same scene";
    // Called for its side effect: making level 12 current updates the boss count, here for levels
    // 5 and 10.
    Scene(12);
    EXPECT_EQ(manager->BossesCompleted(), 2) << "two boss levels before level 12";
}

TEST_F(LevelManagerTest, NextBossComesFromTheTablesAndNamesWhatTheBossLevelLoads) {
    Scene(1);
    EXPECT_EQ(manager->NextBoss(), BossType::Melee) << "the first boss level within six numbers is 5";
    Scene(7);
    EXPECT_EQ(manager->NextBoss(), BossType::Plasma);
    // Depends on the call for level 7 just before. Level 10 is itself a boss level, and the
    // prediction must not move on to level 15's Goblin.
    Scene(10);
    EXPECT_EQ(manager->NextBoss(), BossType::Plasma) << "a boss level keeps the prediction made before it";
    // Past the designed bosses the prediction is drawn with the seed the boss level itself uses.
    Scene(26);
    // Taken before level 30 is chosen, so the comparison is with a real forecast. The tables end
    // at level 25 and have no entry for 30.
    const BossType predicted = manager->NextBoss();
    const int bossScene = Scene(30);
    // The value passed is a scene index and not a level number, hence the true.
    EXPECT_EQ(predicted, levels->GetBossTypeByLevel(bossScene, true));
}

TEST_F(LevelManagerTest, AMissingTableEntryIsAnErrorAndPlasma) {
    // The level table holds only 5, 10, 15, 20 and 25, so 42 has no entry; the lookup logs an
    // error and still returns a usable type.
    EXPECT_EQ(levels->GetBossTypeByLevel(42, false), BossType::Plasma);
    EXPECT_TRUE(log.Contains("No implemented 42 level number to bosses in GetBossByType in Levels",
                             engine::LogLevel::Error));
}

TEST_F(LevelManagerTest, SavedProgressCountsTheLevelAndTheBossesBeforeIt) {
    auto& stored = engine::StoredSettings::Shared();
    stored.SetInt(LevelManager::CurrentLevelKey, 5);
    holder->SetActive(true);
    Frames(1);  // Start: the stored level is read and its scene chosen
    EXPECT_EQ(manager->CurrentLevel(), 5);
    manager->SaveProgress();
    engine::StoredSettings fresh;  // as the next run reads the file
    EXPECT_EQ(fresh.GetInt(LevelManager::CurrentLevelKey), 6);
    // Level 5 is a boss level, yet winning it leaves the count at 0: the count covers the levels
    // before the loaded one, and there is no boss level before 5.
    EXPECT_EQ(fresh.GetInt(LevelManager::BossCompletedKey), 0) << "the count made when level 5 was loaded";
}

TEST_F(LevelManagerTest, ANewRunStartsAtLevelOne) {
    holder->SetActive(true);
    Frames(1);
    EXPECT_EQ(manager->CurrentLevel(), 1);
    EXPECT_FALSE(manager->IsTestLaunch());
}

// A stored number, the level it should play and the number stored after a win; warned tells
// whether a warning must appear.
struct StoredLevelCase {
    int stored, plays, afterAWin;
    bool warned;
    // GoogleTest finds this by argument lookup and prints the stored number in place of the raw
    // bytes of the struct.
    friend void PrintTo(const StoredLevelCase& c, std::ostream* os) { *os << "stored " << c.stored; }
};
class StoredLevel : public LevelManagerTest, public ::testing::WithParamInterface<StoredLevelCase> {};

TEST_P(StoredLevel, OutsideTheCountPlaysLevelOneAndTheCountNeverWraps) {
    const StoredLevelCase& c = GetParam();
    engine::StoredSettings::Shared().SetInt(LevelManager::CurrentLevelKey, c.stored);
    holder->SetActive(true);
    Frames(1);
    EXPECT_EQ(manager->CurrentLevel(), c.plays);
    // Compared with the flag in both directions, so a valid number that logs the warning fails as
    // well.
    EXPECT_EQ(log.Contains("Stored level " + std::to_string(c.stored) + " is not a level number (1 to 1000000)",
                           engine::LogLevel::Warning),
              c.warned);
    manager->SaveProgress();
    EXPECT_EQ(engine::StoredSettings().GetInt(LevelManager::CurrentLevelKey), c.afterAWin);
}

// The rows stand on both sides of the limits: 0 and MaxLevel + 1 are refused, MaxLevel - 1 climbs
// to MaxLevel, and MaxLevel stays where it is after a win.
INSTANTIATE_TEST_SUITE_P(Levels, StoredLevel,
                         ::testing::Values(StoredLevelCase{-3, 1, 2, true}, StoredLevelCase{0, 1, 2, true},
                                           StoredLevelCase{LevelManager::MaxLevel + 1, 1, 2, true},
                                           // a win would have wrapped it below zero
                                           StoredLevelCase{2147483647, 1, 2, true},
                                           StoredLevelCase{LevelManager::MaxLevel, LevelManager::MaxLevel,
                                                           LevelManager::MaxLevel, false},
                                           StoredLevelCase{LevelManager::MaxLevel - 1, LevelManager::MaxLevel - 1,
                                                           LevelManager::MaxLevel, false}),
                         [](const ::testing::TestParamInfo<StoredLevelCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so -3 becomes Minus3.
                             return (info.param.stored < 0 ? "Minus" : "") + std::to_string(std::abs(info.param.stored));
                         });

TEST_F(LevelManagerTest, TestLaunchPlaysOnFromItsLevelAndStoresNothing) {
    engine::StoredSettings::Shared().SetInt(LevelManager::CurrentLevelKey, 3);
    LevelManager::SetLaunchLevel(12);
    // Capturing starts before activation, because the level load it counts happens during the
    // frame that follows.
    engine::EventLog::Capture events;
    holder->SetActive(true);
    Frames(1);
    EXPECT_TRUE(manager->IsTestLaunch());
    EXPECT_EQ(manager->CurrentLevel(), 12);
    ASSERT_EQ(events.Count("LevelLoad"), 1);
    manager->SaveProgress();
    manager->SaveProgress();
    // Each save moves the number in memory on by one, 12 to 13 to 14, while the file keeps its 3.
    EXPECT_EQ(manager->CurrentLevel(), 14);
    EXPECT_EQ(engine::StoredSettings().GetInt(LevelManager::CurrentLevelKey), 3) << "nothing stored";
}

TEST_F(LevelManagerTest, NegativeSwitchResetsTheStoredProgressOnEveryLoad) {
    engine::StoredSettings::Shared().SetInt(LevelManager::CurrentLevelKey, 9);
    // Starts above zero, so that the 0 read back below proves a reset and not merely a missing
    // entry.
    engine::StoredSettings::Shared().SetInt(LevelManager::BossCompletedKey, 1);
    manager->SetTestSwitch(-1);
    holder->SetActive(true);
    Frames(1);
    EXPECT_EQ(manager->CurrentLevel(), 9) << "the number in memory is kept";
    engine::StoredSettings fresh;
    EXPECT_EQ(fresh.GetInt(LevelManager::CurrentLevelKey), 1);
    EXPECT_EQ(fresh.GetInt(LevelManager::BossCompletedKey), 0);
}

}  // namespace
