// The economy over whole runs: headless, the bot playing, the local clock started just before
// midnight or noon. What the event log reports is checked against what the save files hold after.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class Economy : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _dir = fs::temp_directory_path() /
               (std::string("ragline_economy_") + info->name() + "_" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    /// Runs a bot session on the test's data folder; its event log.
    std::vector<json> Play(const std::string& clock, double seconds, const std::string& name) {
        const fs::path events = _dir / (name + ".jsonl");
        const std::string cmd = std::string("'") + RAGLINE_BINARY + "' --headless --autoplay --seconds " +
                                std::to_string(seconds) + " --clock " + clock + " --data-dir '" +
                                (_dir / "data").string() + "' --events '" + events.string() +
                                "' >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        std::vector<json> log;
        std::ifstream in(events);
        for (std::string line; std::getline(in, line);)
            log.push_back(json::parse(line));
        return log;
    }
    static std::vector<json> All(const std::vector<json>& log, const std::string& event) {
        std::vector<json> found;
        for (const auto& e : log)
            if (e["event"] == event) found.push_back(e);
        return found;
    }
    json File(const std::string& name) const {
        std::ifstream in(_dir / "data" / name);
        return json::parse(in);
    }

    fs::path _dir;
};

// Quest counters and targets by kind name, as "Quest Data.json" keeps them.
const std::map<std::string, std::pair<std::string, std::string>> kQuestKeys = {
    {"SaveGirl", {"GirlsSaved", "TargetGirlsSaved"}},
    {"FinishLevel", {"LevelsFinishd", "TargetLevelsFinishd"}},
    {"KillEnemy", {"EnemiesKilled", "TargetEnemiesKilled"}},
    {"KillBoss", {"BossesKilled", "TargetBossesKilled"}},
    {"AttachToWall", {"AttachesToWall", "TargetAttachesToWall"}},
    {"DestroyShelf", {"ShelvesDestroyed", "TargetShelvesDestroyed"}},
    {"EarnMoney", {"MoneyEarned", "TargetMoneyEarned"}}};
// In file order: the files keep a kind as its number.
const char* kKinds[] = {"SaveGirl",     "FinishLevel",  "KillEnemy", "KillBoss",
                        "AttachToWall", "DestroyShelf", "EarnMoney"};
int KindNumber(const std::string& kind) {
    for (int i = 0; i < 7; ++i)
        if (kind == kKinds[i]) return i;
    return -1;
}

TEST_F(Economy, QuestsCountAcrossLevelsAndARestartAndAreReplacedAtMidnight) {
    // 23:59:10: the first level starts 50 s before midnight.
    const auto first = Play("2026-12-24T23:59:10+01:00", 45, "first");
    auto renewed = All(first, "QuestsRenewed");
    ASSERT_EQ(renewed.size(), 1u) << "one set chosen on the first start, none before midnight";
    EXPECT_EQ(renewed[0]["date"].get<std::string>().substr(0, 10), "2026-12-24");
    std::set<std::string> kinds{renewed[0]["quest0"], renewed[0]["quest1"], renewed[0]["quest2"]};
    EXPECT_EQ(kinds.size(), 3u) << "three different kinds";
    // Progress from two levels or more in one set: the counts run on from level to level.
    std::map<std::string, int> lastCount;
    std::set<int> levelsCounted;
    int level = 0;
    for (const auto& e : first) {
        if (e["event"] == "LevelLoad") level = e["level"];
        if (e["event"] != "QuestProgress") continue;
        const std::string kind = e["kind"];
        EXPECT_TRUE(kinds.count(kind)) << "only the current quests count: " << kind;
        EXPECT_GT(e["count"].get<int>(), lastCount[kind]) << kind;
        lastCount[kind] = e["count"];
        levelsCounted.insert(level);
    }
    EXPECT_GE(levelsCounted.size(), 2u);
    // A new run on the same day (the game restarted) goes on with the same quests and counts.
    const auto second = Play("2026-12-24T23:59:56+01:00", 30, "second");
    renewed = All(second, "QuestsRenewed");
    ASSERT_EQ(renewed.size(), 1u) << "the set is replaced once, at midnight";
    EXPECT_EQ(renewed[0]["date"].get<std::string>().substr(0, 13), "2026-12-25T00");
    // Within the timer's 0.2 s of midnight (4 s after the start, plus the first frame).
    EXPECT_NEAR(renewed[0]["time"].get<double>(), 4.0, 0.3);
    const double midnight = renewed[0]["time"];
    for (const auto& e : second) {
        if (e["event"] != "QuestProgress" || e["time"].get<double>() >= midnight) continue;
        const std::string kind = e["kind"];
        ASSERT_TRUE(lastCount.count(kind)) << kind;
        EXPECT_EQ(e["count"].get<int>(), lastCount[kind] + 1) << "counted on from the first run: " << kind;
        lastCount[kind] = e["count"];
    }
    // The file holds the new set and exactly the counts reported since midnight.
    const json quests = File("Quest Data.json");
    std::map<std::string, int> sinceMidnight;
    for (const auto& e : second)
        if (e["event"] == "QuestProgress" && e["time"].get<double>() > midnight)
            sinceMidnight[e["kind"]] = e["count"];
    const char* order[] = {"quest0", "quest1", "quest2"};
    for (int i = 0; i < 3; ++i) {
        const std::string kind = renewed[0][order[i]];
        EXPECT_EQ(quests["LastQuests"][i], KindNumber(kind));
        const auto& keys = kQuestKeys.at(kind);
        EXPECT_EQ(quests[keys.first].get<int>(), sinceMidnight[kind]) << kind;
        EXPECT_EQ(quests[keys.second].get<int>(),
                  renewed[0][std::string("target") + std::to_string(i)].get<int>());
    }
    for (const char* kind : kKinds)
        if (!sinceMidnight.count(kind) && quests["LastQuests"][0] != KindNumber(kind) &&
            quests["LastQuests"][1] != KindNumber(kind) && quests["LastQuests"][2] != KindNumber(kind)) {
            EXPECT_EQ(quests[kQuestKeys.at(kind).first].get<int>(), 0) << "old counts are dropped: " << kind;
        }
    EXPECT_EQ(quests["LastActivityTime"].get<std::string>().substr(0, 10), "2026-12-25");
}

TEST_F(Economy, TheDailyBonusRenewsAtNoonAndIsPaidOnceIntoTheBalance) {
    const auto log = Play("2026-12-24T11:59:40+01:00", 45, "noon");
    const auto collected = All(log, "DailyBonusCollected");
    ASSERT_EQ(collected.size(), 2u) << "the first day before noon, the second after it";
    EXPECT_EQ(collected[0]["day"], 1);
    EXPECT_EQ(collected[1]["day"], 2);
    EXPECT_LT(collected[0]["time"].get<double>(), 20.0);
    EXPECT_GT(collected[1]["time"].get<double>(), 20.0);
    // The second opens at a level's start, not in the middle of a fight.
    const auto shown = All(log, "DailyBonusAvailable");
    ASSERT_EQ(shown.size(), 2u);
    const auto loads = All(log, "LevelLoad");
    bool atALoad = false;
    for (const auto& l : loads)
        atALoad |= l["frame"].get<int>() + 1 == shown[1]["frame"].get<int>();
    EXPECT_TRUE(atALoad) << "frame " << shown[1]["frame"];
    // Each day's amount reaches the balance exactly once, when its icons arrive.
    const auto flown = All(log, "RewardFlown");
    for (const auto& day : collected) {
        if (day["type"] == "Packs" || day["type"] == "Skin") {
            // Cases and a skin fly nowhere: they open on the free-case panel, once.
            int opened = 0;
            for (const auto& c : All(log, "CaseScreenShown"))
                opened += c["frame"] == day["frame"] ? 1 : 0;
            EXPECT_EQ(opened, 1) << "day " << day["day"];
            continue;
        }
        int paid = 0;
        for (const auto& f : flown)
            if (f["slot"] == day["day"].get<int>() + 9) {
                ++paid;
                EXPECT_EQ(f["amount"], day["amount"]);
            }
        EXPECT_EQ(paid, 1) << "day " << day["day"];
    }
    // What the log added up is what the files hold.
    int banknotes = 0, keys = 0;
    for (const auto& c : All(log, "CurrencyAdded"))
        (c["type"] == "Key" ? keys : banknotes) = c["balance"];
    const json progress = File("Progress.json");
    EXPECT_EQ(progress["_banknoteCount"].get<int>(), banknotes);
    EXPECT_EQ(progress["_keysCount"].get<int>(), keys);
    const json daily = File("Daily Bonus.json");
    EXPECT_EQ(daily["CollectedBonuses"], 1);
    // Collected after noon: the next one is due at noon tomorrow.
    EXPECT_EQ(daily["LastCollectBonusDate"], "2026-12-25T00:00:00.0000000+01:00");
    // The day's amounts are the preset's.
    EXPECT_EQ(daily["Values"][0], collected[0]["amount"]);
    EXPECT_EQ(daily["Values"][1], collected[1]["amount"]);
}

TEST_F(Economy, PickUpsArePaidOnceAndAReplayedLevelDoesNotOfferThemAgain) {
    const auto log = Play("2026-12-24T10:00:00+01:00", 130, "run");
    std::map<int, std::set<std::string>> taken;
    std::map<int, int> sceneOfLevel;
    std::map<int, std::set<std::string>> takenInScene;
    int level = 0, scene = -1;
    for (const auto& e : log) {
        if (e["event"] == "LevelLoad") {
            level = e["level"];
            scene = e["scene"];
        }
        if (e["event"] != "Collected") continue;
        EXPECT_EQ(e["level"], level);
        const std::string at = e["position"];
        EXPECT_TRUE(taken[level].insert(at).second) << "level " << level << " paid " << at << " twice";
        takenInScene[scene].insert(at);
    }
    ASSERT_FALSE(taken.empty()) << "the bot picks up what lies on its way";
    // Every pick-up paid its amount once, and the level remembers where it was.
    const json progress = File("Progress.json");
    const auto& info = progress["LevelsInfo"];
    for (const auto& [lvl, positions] : taken) {
        std::string stored;
        for (size_t i = 0; i < info["_keys"].size(); ++i)
            if (info["_keys"][i] == lvl) stored = info["_values"][i];
        for (const auto& p : positions) EXPECT_NE(stored.find(p), std::string::npos) << "level " << lvl << " " << p;
    }
    int collectedMoney = 0;
    for (const auto& e : All(log, "Collected"))
        if (e["type"] == "Banknote") collectedMoney += e["amount"].get<int>();
    int gained = 0;  // what came into the wallet (the shop's cards are bought out of it)
    for (const auto& e : All(log, "CurrencyAdded"))
        if (e["type"] == "Banknote" && e["amount"].get<int>() > 0) gained += e["amount"].get<int>();
    EXPECT_GE(gained, collectedMoney);
}

}  // namespace
