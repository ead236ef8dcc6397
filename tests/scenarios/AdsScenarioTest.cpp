// Whole runs of the game with each advertising stand-in: what analytics keeps of a career, the banner,
// the interstitials and the bonus detour with the demo advertisements, and a career without any.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class AdsScenario : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _dir = fs::temp_directory_path() /
               (std::string("ragline_ads_") + info->name() + "_" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    int Run(const std::string& args) {
        const std::string cmd = std::string("'") + RAGLINE_BINARY + "' " + args + " --data-dir '" +
                                (_dir / "data").string() + "' --events '" + (_dir / "events.jsonl").string() +
                                "' >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::vector<json> Read(const fs::path& p) {
        std::vector<json> all;
        std::ifstream in(p);
        for (std::string line; std::getline(in, line);)
            all.push_back(json::parse(line));
        return all;
    }
    std::vector<json> Events() const { return Read(_dir / "events.jsonl"); }
    static json ReadJson(const fs::path& p) {
        std::ifstream in(p);
        return json::parse(in);
    }
    std::vector<json> Analytics() const { return Read(_dir / "data" / "analytics.jsonl"); }
    static int Count(const std::vector<json>& all, const std::string& event) {
        int n = 0;
        for (const auto& e : all)
            n += e["event"] == event;
        return n;
    }

    fs::path _dir;
};

// A career with the demo advertisements, long enough for a bonus level: every attempt the event log
// shows (a start, then a win, a loss or a restart) is one start and one finish in analytics, in the
// same order and under the same level name.
TEST_F(AdsScenario, AnalyticsHoldsOneStartAndOneFinishPerAttemptInOrder) {
    ASSERT_EQ(Run("--headless --autoplay --seconds 240"), 0);
    std::vector<std::string> expected;  // "start level_N" / "finish level_N win"
    int open = -1;                      // the level of the attempt under way (-1: none)
    for (const auto& e : Events()) {
        if (e["event"] == "SceneLoaded") open = -1;
        if (e["event"] == "LevelStarted") {
            open = e["level"];
            expected.push_back("start level_" + std::to_string(open));
        }
        if (open >= 0 && (e["event"] == "LevelWin" || e["event"] == "LevelFeild")) {
            expected.push_back("finish level_" + std::to_string(open) +
                               (e["event"] == "LevelWin" ? " win" : " lose"));
            open = -1;
        }
    }
    std::vector<std::string> reported;
    for (const auto& a : Analytics()) {
        if (a["event"] == "level_start") reported.push_back("start " + a["level"].get<std::string>());
        if (a["event"] == "level_finished")
            reported.push_back("finish " + a["level"].get<std::string>() + " " +
                               a["result"].get<std::string>());
    }
    ASSERT_GE(expected.size(), 8u) << "a few levels were played";
    // The run is cut in the middle of an attempt: its start has no finish yet.
    EXPECT_EQ(reported, expected);

    const auto events = Events();
    // Level 1 shows the banner; the first interstitial comes with the switch to level 3.
    int banner = -1, firstInterstitial = -1, level3 = -1;
    for (size_t i = 0; i < events.size(); ++i) {
        const auto& e = events[i];
        if (banner < 0 && e["event"] == "AdShown" && e["kind"] == "banner") banner = static_cast<int>(i);
        if (firstInterstitial < 0 && e["event"] == "AdShown" && e["kind"] == "interstitial")
            firstInterstitial = static_cast<int>(i);
        if (level3 < 0 && e["event"] == "LevelLoad" && e["level"] == 3) level3 = static_cast<int>(i);
    }
    ASSERT_GE(banner, 0);
    EXPECT_EQ(events[banner]["time"].get<double>() < 1.0, true) << "half a second into level 1";
    ASSERT_GE(firstInterstitial, 0);
    ASSERT_GE(level3, 0);
    EXPECT_GT(firstInterstitial, level3) << "none before level 3 is loaded";
    EXPECT_EQ(events[firstInterstitial]["frame"], events[level3]["frame"]) << "over the load itself";

    // The bot took the bonus offer: watched to the end, a bonus scene, then the same level again.
    int offered = -1, watched = -1, bonus = -1;
    for (size_t i = 0; i < events.size(); ++i) {
        const auto& e = events[i];
        // The offer taken is the last one put up before the advertisement was watched.
        if (watched < 0 && e["event"] == "BonusLevelOffered") offered = static_cast<int>(i);
        if (offered >= 0 && watched < 0 && e["event"] == "AdClosed" && e["placement"] == "bonus_level")
            watched = static_cast<int>(i);
        if (watched >= 0 && bonus < 0 && e["event"] == "SceneLoaded") bonus = static_cast<int>(i);
    }
    ASSERT_GE(offered, 0);
    ASSERT_GE(watched, 0);
    EXPECT_EQ(events[watched]["completed"], true);
    ASSERT_GE(bonus, 0);
    EXPECT_EQ(events[bonus]["kind"], "bonus");
    const int offeredAt = events[offered]["level"];
    for (size_t i = bonus + 1; i < events.size(); ++i)
        if (events[i]["event"] == "LevelLoad") {
            EXPECT_EQ(events[i]["level"], offeredAt) << "after the bonus level, the level that was current";
            break;
        }

    // The finish screen's multiplier, as the bot presses it on the screen: the reward it offers is
    // what the advertisement asks for, and the next scene pays the level's reward multiplied.
    const json settings = ReadJson(fs::path(RAGLINE_SOURCE_DIR) / "content/settings/GameSettings.json");
    const json table = ReadJson(fs::path(RAGLINE_SOURCE_DIR) / "content/settings/LevelFinishRewards.json");
    const int multiplier = settings["fields"]["RewardMultiplier"];
    auto finishReward = [&](int level) {
        int value = table["fields"]["Presset"][0]["Value"];
        for (const auto& band : table["fields"]["Presset"])
            if (band["Levels"]["Min"].get<int>() <= level) value = band["Value"];
        return value;
    };
    int multiplied = 0, wonLevel = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i]["event"] == "LevelWin") wonLevel = events[i]["level"];
        if (events[i]["event"] != "BotTap" || events[i]["target"] != "finish multiplier") continue;
        size_t shown = i, closed = 0, load = 0;
        while (shown < events.size() && events[shown]["event"] != "AdShown") ++shown;
        ASSERT_LT(shown, events.size());
        EXPECT_EQ(events[shown]["placement"], "more_money_finish");
        EXPECT_LE(events[shown]["frame"].get<int>() - events[i]["frame"].get<int>(), 10) << "the press shows it";
        for (closed = shown; closed < events.size() && events[closed]["event"] != "AdClosed"; ++closed) {}
        for (load = closed; load < events.size() && events[load]["event"] != "LevelLoad"; ++load) {}
        if (load >= events.size()) continue;  // the run ended first
        EXPECT_EQ(events[closed]["completed"], true);
        // Banknotes won from cases on the way to the next level come in the same payment.
        int fromCases = 0;
        for (size_t k = closed; k < load; ++k)
            if (events[k]["event"] == "CaseOpened" && events[k]["content"] == "banknotes")
                fromCases += events[k]["count"].get<int>();
        bool paid = false;
        for (size_t k = load; k < events.size() && events[k]["frame"].get<int>() <= events[load]["frame"].get<int>() + 2; ++k)
            paid |= events[k]["event"] == "CurrencyAdded" &&
                    events[k]["amount"].get<int>() == multiplier * finishReward(wonLevel) + fromCases;
        EXPECT_TRUE(paid) << "level " << wonLevel << ": " << multiplier << " x " << finishReward(wonLevel) << " + "
                          << fromCases << " from cases";
        ++multiplied;
    }
    EXPECT_GE(multiplied, 1) << "the bot watched the multiplier's advertisement";
}

TEST_F(AdsScenario, WithoutAdvertisementsTheCareerPlaysOnAndNoOfferIsEverShown) {
    ASSERT_EQ(Run("--headless --autoplay --ads offline --seconds 150"), 0);
    const auto events = Events();
    EXPECT_GE(Count(events, "LevelWin"), 6);
    EXPECT_EQ(Count(events, "BonusLevelOffered"), 0);
    EXPECT_EQ(Count(events, "BonusButtonShown"), 0);
    EXPECT_EQ(Count(events, "AdShown"), 0);
    const auto analytics = Analytics();
    EXPECT_EQ(Count(analytics, "ad_offer"), 0);
    EXPECT_GE(Count(analytics, "interstitial_show"), 1) << "asked for, though none is there";
    EXPECT_GE(Count(analytics, "level_finished"), 6);
}

TEST_F(AdsScenario, TheAdsOptionRefusesAnUnknownStandIn) {
    EXPECT_EQ(Run("--headless --frames 1 --ads live"), 2);
}

}  // namespace
