// The four save files: their first creation, their exact encoding, and what a missing, empty,
// damaged or foreign file gives, with nothing the player earned thrown away. The registry of save
// files and the developer's reset that deletes them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/content/EngineTypes.h"
#include "engine/content/JsonCodec.h"
#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/DataFolder.h"
#include "game/Daily/DailyBonusData.h"
#include "game/Frame/GameSettings.h"
#include "game/Frame/PlatformSelector.h"
#include "game/GameTypes.h"
#include "game/Progress/ProgressObserver.h"
#include "game/Quests/QuestData.h"
#include "game/Save/ClassSerializer.h"
#include "game/Save/SaveManager.h"
#include "game/Save/SavePathsSettings.h"

namespace {

using game::ProgressObserver;
using nlohmann::ordered_json;

// Reads in binary so that contents can be compared byte for byte. A file that can't be opened
// gives an empty string, not a failure.
std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole content. The temporary stream closes at the end of the statement, so the next
// reader sees all of it.
void WriteText(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// ordered_json keeps keys as they stand in the text, where plain json would sort them, so this
// gives the file's own field order.
std::vector<std::string> Keys(const ordered_json& j) {
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// Each test gets an empty data folder of its own. One run ends with ProgressObserver::Release and
// the next begins with StartRun; the files stay in between, as they would between two launches of
// the game.
class SaveFiles : public ::testing::Test {
protected:
    SaveFiles() {
        engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
        game::RegisterGameTypes(engine::TypeRegistry::Instance());
        std::string pattern = (std::filesystem::temp_directory_path() / "ragline-saves-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so the string must be writable and
        // afterwards holds the name of the folder it made.
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        engine::DataFolder::Set(_root);
        // These settings show up in a new record: 4 as _nextBonesLevel and 2 as
        // _nextBonusLevelTip.
        settings.BonusLevelsDelay = {4, 4};
        settings.BonusLevelTipDelay = 2;
        settings._savePathsSettings =
            engine::Asset<game::SavePathsSettings>(std::make_shared<game::SavePathsSettings>());
        // Android is stored as LastPlatrofrm 1. A hand-written progress file needs that value to
        // be taken as this platform's own.
        game::PlatformSelector::SetLaunchPlatform(game::PlatformType::Android);
    }
    ~SaveFiles() override {
        // The singletons outlive the fixture. Left in place, the next test's StartRun would find a
        // progress already initialized and keep it.
        ProgressObserver::Release();
        game::SavePathsSettings::Release();
        engine::DataFolder::UseDefault();
        // With an error code remove_all reports a failure instead of throwing, which must not
        // happen in a destructor.
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }

    /// The run's start as the platform selector makes it: settings and registry, then the progress.
    void StartRun() {
        // A progress that still exists is kept, with only an error logged, so a test has to call
        // Release before it starts another run.
        settings.Init();
        ProgressObserver::CreateProgressObserver();
    }
    std::filesystem::path File(const std::string& name) const { return _root / name; }
    ordered_json Json(const std::string& name) const { return ordered_json::parse(ReadText(File(name))); }
    std::vector<std::string> Folder() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(_root))
            names.push_back(e.path().filename().string());
        // Directory order is unspecified, so the names are sorted to make the comparisons stable.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path _root;
    game::GameSettings settings;
    engine::LogCapture log;
};

TEST_F(SaveFiles, FirstRunCreatesANewProgressAndRegistersIt) {
    // Opened before the run starts, or the first writes would be missed.
    engine::EventLog::Capture events;
    StartRun();
    // The registry is created empty by its failed first read, then holds the progress entry.
    EXPECT_EQ(
        Json("Save Paths.json"),
        ordered_json::parse(
            R"({"Paths": {"_keys": ["_Workspace/Saves/Progress.json"], "_values": ["Progress.json"]}})"));
    const ordered_json p = Json("Progress.json");
    EXPECT_EQ(Keys(p),
              (std::vector<std::string>{"SkinsInfo", "LevelsInfo", "NotAddedInfo", "LastPlatrofrm",
                                        "LastChoosenSkin", "Vibrate", "TutorialCompleted", "_keysCount",
                                        "_banknoteCount", "_nextBonesLevel", "_nextBonusLevelTip"}));
    EXPECT_EQ(p["SkinsInfo"], ordered_json::parse(R"({"_keys": [0,1,2,3,4,5,6,7,8,9,10,11,12],
                                                     "_values": [10,0,0,0,0,0,0,0,0,0,0,0,0]})"));
    EXPECT_EQ(p["LevelsInfo"], ordered_json::parse(R"({"_keys": [], "_values": []})"));
    EXPECT_EQ(p["NotAddedInfo"], ordered_json::parse(R"({"_keys": [], "_values": []})"));
    EXPECT_EQ(p["LastPlatrofrm"], 1) << "Android";
    EXPECT_EQ(p["LastChoosenSkin"], 0);
    EXPECT_EQ(p["Vibrate"], true);
    EXPECT_EQ(p["TutorialCompleted"], false);
    EXPECT_EQ(p["_keysCount"], 0);
    EXPECT_EQ(p["_banknoteCount"], 0);
    EXPECT_EQ(p["_nextBonesLevel"], 4);
    EXPECT_EQ(p["_nextBonusLevelTip"], 2);
    EXPECT_TRUE(log.Contains("New Progress was created"));
    EXPECT_FALSE(log.Contains("Progress has been loaded"));
    // Compares the whole folder, so a temporary file left over from writing would be noticed too.
    EXPECT_EQ(Folder(), (std::vector<std::string>{"Progress.json", "Save Paths.json"}));
    std::vector<std::string> written;
    for (const auto* e : events.All("SaveWritten"))
        written.push_back(std::get<std::string>(*e->Find("file")));
    // Each file is written once, the registry ahead of the progress it lists.
    EXPECT_EQ(written, (std::vector<std::string>{"Save Paths.json", "Progress.json"}));
}

TEST_F(SaveFiles, ProgressSurvivesIntoTheNextRunAndKeepsItsPairOrder) {
    StartRun();
    ProgressObserver& p = *ProgressObserver::Instance();
    p._banknoteCount = 750;
    p.LevelsInfo.Add(7, "1.5;2");
    p.LevelsInfo.Add(3, "0;0");
    p.NotAddedInfo.Add(1, game::NotAddedData(game::NotAddedType::Keys, 2));
    ProgressObserver::Save();
    // Drops the record from memory, so that what the second run shows can only have come from the
    // file.
    ProgressObserver::Release();

    StartRun();
    ProgressObserver& again = *ProgressObserver::Instance();
    EXPECT_TRUE(log.Contains("Progress has been loaded"));
    EXPECT_EQ(again._banknoteCount, 750);
    EXPECT_EQ(again.LevelsInfo.Keys(), (std::vector<int>{7, 3})) << "the file's order, not sorted";
    EXPECT_EQ(again.NotAddedInfo[1].NotAddedType, game::NotAddedType::Keys);
    EXPECT_EQ(again.NotAddedInfo[1].Value, 2);
    ProgressObserver::CreateProgressObserver();
    EXPECT_TRUE(log.Contains("Progress observer alredy initialized.", engine::LogLevel::Error));
    EXPECT_EQ(ProgressObserver::Instance(), &again) << "the second call leaves the record in place";
}

TEST_F(SaveFiles, UnreadableProgressIsKeptAsideAndANewOneStarts) {
    struct Case {
        const char* name;
        std::string text;
        // True when the text holds anything besides blanks. An empty or blank file has nothing to
        // keep, so no copy is made.
        bool keptAside;
    };
    // The cases range from broken syntax to valid JSON that doesn't fit the record. 1e400 is
    // well-formed but lies beyond the largest double, about 1.8e308.
    const Case cases[] = {
        {"malformed", "{\"_banknoteCount\": 900, ", true},
        {"not an object", "[1, 2, 3]", true},
        {"a wrong value type", R"({"_banknoteCount": "lots"})", true},
        {"a number beyond a double", R"({"_banknoteCount": 1e400})", true},
        {"empty", "", false},
        {"only blanks", " \n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(File("Progress.json"), c.text);
        // Clears the copy left by the case before. While it exists, the next damaged file would be
        // kept under another name and the check below would read the old text.
        std::filesystem::remove(File("Progress.json.damaged"));
        StartRun();
        EXPECT_EQ(ProgressObserver::Instance()->_banknoteCount, 0);
        EXPECT_EQ(Json("Progress.json")["SkinsInfo"]["_values"][0], 10) << "a fresh record is written";
        EXPECT_EQ(std::filesystem::exists(File("Progress.json.damaged")), c.keptAside);
        if (c.keptAside) EXPECT_EQ(ReadText(File("Progress.json.damaged")), c.text) << "kept byte for byte";
        // Both singletons are released, so the next case reads its files as a new launch would.
        ProgressObserver::Release();
        game::SavePathsSettings::Release();
    }
}

TEST_F(SaveFiles, ASecondDamagedFileDoesNotReplaceTheFirstOneKeptAside) {
    WriteText(File("Progress.json"), "{first");
    StartRun();
    ProgressObserver::Release();
    // The first run has already put a fresh record in place of the damaged file, so the damage has
    // to be written again.
    WriteText(File("Progress.json"), "{second");
    StartRun();
    EXPECT_EQ(ReadText(File("Progress.json.damaged")), "{first");
    EXPECT_EQ(ReadText(File("Progress.json.damaged-2")), "{second");
}

TEST_F(SaveFiles, ProgressOfAnotherPlatformIsReplacedButKept) {
    // Platform 0 is not the fixture's Android, which is 1. The rest of the text is valid, so the
    // difference in platform is the only ground for replacing it. The copy is named after the
    // platform in the file.
    const std::string foreign = R"({"LastPlatrofrm": 0, "_banknoteCount": 500, "_keysCount": 4})";
    WriteText(File("Progress.json"), foreign);
    StartRun();
    EXPECT_TRUE(log.Contains("Platform difference, will be create new progress"));
    EXPECT_TRUE(log.Contains("New Progress was created"));
    EXPECT_EQ(ProgressObserver::Instance()->_banknoteCount, 0);
    EXPECT_EQ(ProgressObserver::Instance()->_keysCount, 0);
    EXPECT_EQ(Json("Progress.json")["LastPlatrofrm"], 1);
    EXPECT_EQ(ReadText(File("Progress.json.IOS")), foreign) << "what was earned on the other platform stays";
}

TEST_F(SaveFiles, MissingKeysKeepTheNewRecordsValuesAndUnknownKeysAreIgnored) {
    // LastPlatrofrm is 1, as the fixture expects, so the file is accepted and not replaced.
    WriteText(File("Progress.json"), R"({"LastPlatrofrm": 1, "_keysCount": 3, "FutureField": [1, 2]})");
    StartRun();
    ProgressObserver& p = *ProgressObserver::Instance();
    EXPECT_EQ(p._keysCount, 3);
    EXPECT_TRUE(p.Vibrate) << "missing: as a newly constructed record has it";
    // The file has no SkinsInfo at all, so these thirteen entries do not come from it.
    EXPECT_EQ(p.SkinsInfo.Count(), 13) << "every skin has its entry";
}

TEST_F(SaveFiles, QuestAndDailyBonusRecordsHaveTheirExactShape) {
    // Date, T and time with exactly seven digits of fraction, then a signed offset in hours and
    // minutes. A text ending in Z would not match.
    const std::regex roundTrip(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{7}[+-]\d\d:\d\d)");
    ASSERT_TRUE(game::ClassSerializer<game::Quests::QuestData>::SerializeClass(game::Quests::QuestData(),
                                                                               "Quest Data.json"));
    const ordered_json q = Json("Quest Data.json");
    // The comparison includes the order, so moving a field of QuestData fails here just as adding
    // or renaming one does.
    EXPECT_EQ(Keys(q), (std::vector<std::string>{"LastQuests",
                                                 "QuestRewardDatas",
                                                 "GirlsSavedIsEarned",
                                                 "LevelsFinishdIsEarned",
                                                 "EnemiesKilledIsEarned",
                                                 "BossesKilledIsEarned",
                                                 "AttachesToWallIsEarned",
                                                 "DamageTimeIsEarned",
                                                 "ShelvesDestroyedIsEarned",
                                                 "MoneyEarnedIsEarned",
                                                 "LastActivityTime",
                                                 "GirlsSaved",
                                                 "LevelsFinishd",
                                                 "EnemiesKilled",
                                                 "BossesKilled",
                                                 "AttachesToWall",
                                                 "DamageTime",
                                                 "ShelvesDestroyed",
                                                 "MoneyEarned",
                                                 "TargetGirlsSaved",
                                                 "TargetLevelsFinishd",
                                                 "TargetEnemiesKilled",
                                                 "TargetBossesKilled",
                                                 "TargetAttachesToWall",
                                                 "TargetDamageTime",
                                                 "TargetShelvesDestroyed",
                                                 "TargetMoneyEarned",
                                                 "QuestsChecked"}));
    EXPECT_EQ(q["LastQuests"], ordered_json::array());
    EXPECT_EQ(q["QuestRewardDatas"], ordered_json::array());
    EXPECT_EQ(q["MoneyEarned"], 0);
    EXPECT_EQ(q["QuestsChecked"], false);
    EXPECT_TRUE(std::regex_match(q["LastActivityTime"].get<std::string>(), roundTrip))
        << q["LastActivityTime"];

    game::Quests::QuestData quests;
    // Enums are saved as numbers: KillBoss as 3, EarnMoney as 6 and, below, the reward type Packs
    // as 1.
    quests.LastQuests = {game::Quests::QuestType::KillBoss, game::Quests::QuestType::EarnMoney};
    quests.QuestRewardDatas = {{game::RewardType::Packs, 1}};
    EXPECT_EQ(ordered_json::parse(engine::ToJsonText(quests))["QuestRewardDatas"],
              ordered_json::parse(R"([{"QuestRewardType": 1, "Reward": 1}])"));
    EXPECT_EQ(ordered_json::parse(engine::ToJsonText(quests))["LastQuests"], ordered_json::parse("[3, 6]"));

    const ordered_json d = ordered_json::parse(engine::ToJsonText(game::DailyBonusData()));
    EXPECT_EQ(Keys(d), (std::vector<std::string>{"LastCollectBonusDate", "CollectedBonuses", "PressetNum",
                                                 "Values", "HasPresset"}));
    EXPECT_EQ(d["Values"], ordered_json::parse("[0, 0, 0, 0, 0]"));
    EXPECT_EQ(d["CollectedBonuses"], 0);
    const std::string date = d["LastCollectBonusDate"];
    EXPECT_TRUE(std::regex_match(date, roundTrip)) << date;
    // The date and its T fill the first 11 characters, and the next 16 are the time with its
    // fraction. The offset is left out of the check because it depends on the machine's time zone.
    EXPECT_EQ(date.substr(11, 16), "00:00:00.0000000") << "yesterday's local midnight";
}

TEST_F(SaveFiles, RegistryWritesOnlyNewPathsAndResetDeletesWhatItLists) {
    StartRun();
    game::SavePathsSettings& paths = *game::SavePathsSettings::Instance();
    {
        // The capture ends with this block, so only the AddPath calls are counted. Of the three,
        // the first is known already and the other two cause one write each.
        engine::EventLog::Capture events;
        paths.AddPath("_Workspace/Saves/Progress.json", "Progress.json");
        EXPECT_EQ(events.Count("SaveWritten"), 0) << "already registered: nothing written";
        paths.AddPath("_Workspace/Saves/Quests/Quest Data.json", "Quest Data.json");
        paths.AddPath("_Workspace/Saves/Daily Bonus/Daily Bonus.json", "Daily Bonus.json");
        EXPECT_EQ(events.Count("SaveWritten"), 2);
    }
    WriteText(File("Quest Data.json"), "{}");
    // "Daily Bonus.json" is registered but already gone: it is skipped.
    WriteText(File("Unlisted.json"), "{}");
    engine::Runtime runtime;
    // Progress.json and Quest Data.json are listed and go. Unlisted.json is not, so it stays, and
    // the registry itself is kept.
    game::SaveManager::RemoveSaves();
    EXPECT_TRUE(log.Contains("<color=green>All saves was deleted</color>"));
    EXPECT_EQ(Folder(), (std::vector<std::string>{"Save Paths.json", "Unlisted.json"}));
}

TEST_F(SaveFiles, ResetWithoutARegistryDeletesNothing) {
    // A save is there, but no run has started, so there is no registry to list it and the reset
    // has to leave it alone.
    WriteText(File("Progress.json"), "{}");
    game::SaveManager::RemoveSaves();
    EXPECT_TRUE(log.Contains("<color=yellow>Save Paths file not inited, Run the game for inint it</color>"));
    EXPECT_TRUE(std::filesystem::exists(File("Progress.json")));
}

TEST_F(SaveFiles, AWriteThatFailsLeavesTheOldFileAndIsTriedAgain) {
    StartRun();
    ProgressObserver::Instance()->_keysCount = 1;
    ProgressObserver::Save();
    // The state after a good save with _keysCount 1, which the failed save must leave exactly as
    // it is.
    const std::string before = ReadText(File("Progress.json"));
    // The hook is asked at each stage of a write and returns an errno value, or 0 to let the stage
    // go on. Here only the Write stage fails, as on a full disk.
    engine::AtomicWriteFaults::Set(
        [](engine::WriteStage s) { return s == engine::WriteStage::Write ? ENOSPC : 0; });
    ProgressObserver::Instance()->_keysCount = 2;
    ProgressObserver::Save();
    // The hook is static, so if it stayed set it would also fail the save further down and those
    // of later tests.
    engine::AtomicWriteFaults::Clear();
    EXPECT_TRUE(log.Contains("Can't save Progress.json", engine::LogLevel::Error));
    EXPECT_EQ(ReadText(File("Progress.json")), before);
    // The record in memory still has _keysCount 2, so saving again is enough to bring the file up
    // to date.
    ProgressObserver::Save();
    EXPECT_EQ(Json("Progress.json")["_keysCount"], 2);
}

// A phone kills the game whenever it likes: a save cut off at any instant leaves the previous file
// or the new one, never a file that does not load.
TEST_F(SaveFiles, AProcessKilledWhileSavingNeverLeavesAFileThatFailsToLoad) {
    StartRun();
    // Each round waits longer before the kill, from 2.0 ms in round 0 by steps of 1.3 ms to 33.2
    // ms in round 24, so that it lands at different moments of a save.
    for (int round = 0; round < 25; ++round) {
        // The child inherits the loaded progress and the data folder, so it writes the very file
        // the parent checks.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Has no exit: the child saves until it is killed and never returns into the test
            // framework.
            for (int i = 0;; ++i) {
                ProgressObserver::Instance()->_banknoteCount = i;
                ProgressObserver::Instance()->LevelsInfo.Clear();
                // Between 0 and 39 entries of 50 characters make the file grow and shrink from
                // save to save, so a mixture of two versions would not go unnoticed.
                for (int k = 0; k < i % 40; ++k)
                    ProgressObserver::Instance()->LevelsInfo.Add(k, std::string(50, 'x'));
                ProgressObserver::Save();
            }
        }
        ::usleep(static_cast<useconds_t>(2000 + round * 1300));
        ::kill(child, SIGKILL);
        // Waiting for the child ensures that it has ended before the file is read, and that no
        // zombie process is left behind.
        int status = 0;
        ::waitpid(child, &status, 0);
        // A separate record, because the parent's singleton still holds the state from StartRun
        // and says nothing about the file.
        ProgressObserver loaded;
        std::vector<engine::ContentError> errors;
        const std::string text = ReadText(File("Progress.json"));
        ASSERT_TRUE(engine::FromJsonText(text, loaded, {}, &errors))
            << "round " << round << ": " << (errors.empty() ? "" : errors.front().ToString());
        // The child never touches the skins, so whichever save was the last to complete must have
        // all thirteen.
        EXPECT_EQ(loaded.SkinsInfo.Count(), 13);
    }
}

}  // namespace
