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

TEST_F(Career, WinsLevelAfterLevelAndALaterRunGoesOnFromTheStoredLevel) {
    const fs::path first = _dir / "first.jsonl";
    ASSERT_EQ(Run("--headless --autoplay --seconds 130 --events '" + first.string() + "'"), 0);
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
        if (index == bossScene) EXPECT_EQ(kind, "boss") << name;
    // Each win is stored before the next level is loaded.
    const int reached = static_cast<int>(wins.size()) + 1;
    EXPECT_EQ(Stored()["CurrentLevel"], reached);
    EXPECT_EQ(Stored()["BossCompleted"], (reached - 1) / 5);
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
