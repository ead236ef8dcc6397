// The run of levels as a player lives it: the game starts in the start scene, plays the current
// level, moves on after each win, and a later run goes on where the last one stopped.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

class Career : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _dir = fs::temp_directory_path() / (std::string("ragline_career_") + info->name() + "_" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    /// Runs ragline with `args` on the test's data folder; the exit code, standard output in `out`.
    int Run(const std::string& args, std::string* out = nullptr) {
        const fs::path stdoutFile = _dir / "out.txt";
        const std::string cmd = std::string("'") + RAGLINE_BINARY + "' " + args + " --data-dir '" +
                                (_dir / "data").string() + "' >'" + stdoutFile.string() + "' 2>/dev/null";
        const int status = std::system(cmd.c_str());
        if (out) {
            std::ifstream in(stdoutFile);
            std::stringstream s;
            s << in.rdbuf();
            *out = s.str();
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::vector<nlohmann::json> Events(const fs::path& p, const std::string& name) const {
        std::vector<nlohmann::json> found;
        std::ifstream in(p);
        for (std::string line; std::getline(in, line);) {
            auto e = nlohmann::json::parse(line);
            if (e["event"] == name) found.push_back(e);
        }
        return found;
    }
    nlohmann::json Stored() const {
        std::ifstream in(_dir / "data" / "settings.json");
        return nlohmann::json::parse(in);
    }

    fs::path _dir;
};

// The numbered run alone: no advertisement is ever ready, so the bot takes no bonus-level detour
// (those are followed in the advertisement scenarios).
TEST_F(Career, WinsLevelAfterLevelAndALaterRunGoesOnFromTheStoredLevel) {
    const fs::path first = _dir / "first.jsonl";
    ASSERT_EQ(Run("--headless --autoplay --ads offline --seconds 130 --events '" + first.string() + "'"), 0);
    const auto wins = Events(first, "LevelWin");
    ASSERT_GE(wins.size(), 5u) << "levels 1 to 5 within 130 s of game time";
    for (size_t i = 0; i < wins.size(); ++i) EXPECT_EQ(wins[i]["level"], static_cast<int>(i) + 1);
    EXPECT_TRUE(Events(first, "LevelFeild").empty());
    const auto loads = Events(first, "LevelLoad");
    ASSERT_GE(loads.size(), 5u);
    EXPECT_EQ(loads[4]["level"], 5);
    const int bossScene = loads[4]["scene"];
    // The fifth level is the first boss scene of the build.
    std::string scenes;
    ASSERT_EQ(Run("--list-scenes", &scenes), 0);
    std::istringstream list(scenes);
    std::string kind, name;
    for (int index, n = 0; list >> index >> kind >> name; ++n)
        if (index == bossScene) {
            EXPECT_EQ(kind, "boss") << name;
        }
    // Each win is stored before the next level is loaded: the stored level is the last one loaded,
    // or the one after it when the run ended on its finish screens (the case screen, the rewards).
    const int reached = Stored()["CurrentLevel"];
    const int lastLoaded = loads.back()["level"];
    EXPECT_GE(reached, lastLoaded);
    EXPECT_LE(reached, static_cast<int>(wins.size()) + 1);
    // The boss count stored with a level is the one made when the level before it was loaded.
    EXPECT_EQ(Stored()["BossCompleted"], (reached - 2) / 5);
    EXPECT_FALSE(Events(first, "SaveWritten").empty());

    const fs::path second = _dir / "second.jsonl";
    ASSERT_EQ(Run("--headless --autoplay --seconds 3 --events '" + second.string() + "'"), 0);
    const auto again = Events(second, "LevelLoad");
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again.front()["level"], reached) << "the second run goes on at the stored level";
}

TEST_F(Career, TestLaunchPlaysTheChosenLevelAndStoresNothing) {
    const fs::path events = _dir / "e.jsonl";
    ASSERT_EQ(Run("--headless --autoplay --level 12 --seconds 20 --events '" + events.string() + "'"), 0);
    const auto loads = Events(events, "LevelLoad");
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.front()["level"], 12);
    for (const auto& win : Events(events, "LevelWin")) EXPECT_GE(win["level"].get<int>(), 12);
    EXPECT_FALSE(fs::exists(_dir / "data" / "settings.json") && Stored().contains("CurrentLevel"));
}

TEST_F(Career, LevelPlanIsTheSameEveryTimeAndPutsABossEveryFifthLevel) {
    std::string once, twice;
    ASSERT_EQ(Run("levels 1 60", &once), 0);
    ASSERT_EQ(Run("levels 1 60", &twice), 0);
    EXPECT_EQ(once, twice);
    std::istringstream lines(once);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        std::istringstream fields(line);
        int level = 0, index = -1;
        std::string kind, name, boss;
        ASSERT_TRUE(fields >> level >> index >> kind >> name >> boss) << line;
        EXPECT_EQ(level, count + 1);
        EXPECT_EQ(kind, level % 5 == 0 ? "boss" : "regular") << line;
    }
    EXPECT_EQ(count, 60);
}

}  // namespace

namespace {

// A fresh install played by the bot as a player plays it: every level after the first is reached by
// tapping the finish screen's next button, and the first ten are won in a row (without advertisements:
// no bonus level comes between two numbered ones).
TEST_F(Career, TheBotWinsTenLevelsInARowMovingOnOnlyByTheNextButton) {
    const fs::path log = _dir / "career.jsonl";
    ASSERT_EQ(Run("--headless --autoplay --ads offline --seconds 260 --events '" + log.string() + "'"), 0);
    std::vector<nlohmann::json> all;
    {
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);) all.push_back(nlohmann::json::parse(line));
    }
    auto find = [&](size_t from, auto&& match) {
        for (size_t i = from; i < all.size(); ++i)
            if (match(all[i])) return i;
        return all.size();
    };
    size_t at = 0;
    for (int level = 1; level <= 10; ++level) {
        const size_t win = find(at, [](const nlohmann::json& e) {
            return e["event"] == "LevelWin" || e["event"] == "LevelFeild";
        });
        ASSERT_LT(win, all.size()) << "level " << level << " never ended";
        ASSERT_EQ(all[win]["event"], "LevelWin") << "level " << level << " was lost";
        EXPECT_EQ(all[win]["level"], level);
        const size_t load = find(win, [](const nlohmann::json& e) { return e["event"] == "LevelLoad"; });
        ASSERT_LT(load, all.size()) << "nothing followed the win of level " << level;
        EXPECT_EQ(all[load]["level"], level + 1);
        const size_t shown = find(win, [](const nlohmann::json& e) {
            return e["event"] == "PanelShown" && e["name"] == "NextButton";
        });
        // The last press of next before the load (with three keys or more the first one opens the
        // case screen, and the next button comes back when its cases are open).
        auto isNext = [](const nlohmann::json& e) {
            return e["event"] == "ButtonClicked" && e["name"] == "Next";
        };
        size_t tap = all.size();
        for (size_t i = find(shown, isNext); i < load; i = find(i + 1, isNext)) tap = i;
        EXPECT_LT(shown, load) << "level " << level << ": the next button came up before the load";
        EXPECT_LT(tap, load) << "level " << level << ": the load was not the next button's";
        if (tap < load) {
            EXPECT_EQ(all[tap]["frame"], all[load]["frame"]) << "the tap loads the level at once";
        }
        at = load;
    }
}

}  // namespace

namespace {

// A fresh install with advertisements as a player meets them: the bot takes the bonus-level offers, and
// after each detour the level it left is loaded again and won. Every one of the first eight levels is
// won in order, each within two minutes of game time from its first load (detour and retries included).
TEST_F(Career, BonusDetoursLeadBackToTheLevelLeftAndEachLevelIsWonWithinTwoMinutes) {
    const fs::path log = _dir / "career.jsonl";
    ASSERT_EQ(Run("--headless --autoplay --seconds 240 --events '" + log.string() + "'"), 0);
    std::vector<nlohmann::json> all;
    {
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);) all.push_back(nlohmann::json::parse(line));
    }
    constexpr int Levels = 8;
    std::vector<double> firstLoad(Levels + 2, -1), won(Levels + 2, -1);
    int current = 0, detours = 0;
    bool inBonus = false;
    for (const auto& e : all) {
        const std::string event = e["event"];
        if (event == "LevelLoad") {
            const int level = e["level"];
            if (inBonus) EXPECT_EQ(level, current) << "a detour leads back to the level it left";
            // Only the level just won leads on, and only to the next one.
            if (level != current) {
                EXPECT_EQ(level, current + 1) << "at " << e["time"];
                if (current > 0) EXPECT_GE(won[std::min(current, Levels + 1)], 0) << "left level " << current << " unwon";
            }
            current = level;
            inBonus = false;
            if (level <= Levels + 1 && firstLoad[level] < 0) firstLoad[level] = e["time"];
        } else if (event == "BonusLevelLoad") {
            inBonus = true;
            ++detours;
        } else if (event == "LevelWin" && !inBonus && current <= Levels + 1) {
            EXPECT_EQ(e["level"], current);
            if (won[current] < 0) won[current] = e["time"];
        }
    }
    EXPECT_GE(detours, 1) << "the offer of a bonus level was taken on the way";
    for (int level = 1; level <= Levels; ++level) {
        ASSERT_GE(firstLoad[level], 0) << "level " << level << " was never loaded";
        ASSERT_GE(won[level], 0) << "level " << level << " was never won";
        EXPECT_LE(won[level] - firstLoad[level], 120.0) << "level " << level;
    }
}

}  // namespace
