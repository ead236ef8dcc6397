// One level attempt as analytics sees it: the placements' fixed names, the start and finish lines and
// their refusals, and the playtime on the real-time clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/time/Time.h"
#include "game/SDKIntegration/AdRewardType.h"
#include "game/SDKIntegration/LevelResultSender.h"

namespace {

using game::AdRewardType;
using game::LevelFinishedResult;

// Pins numbers and names together, so an enumerator inserted before one of the listed placements
// shifts its number and fails the test. The table spells out a selection; the loop after it covers
// the rest by round trip.
TEST(AdRewardTypeNames, EveryPlacementHasItsFixedNameAndNumber) {
    struct Case {
        AdRewardType type;
        int value;
        const char* name;
    };
    const Case cases[] = {
        {AdRewardType::revive, 0, "revive"},
        {AdRewardType::skin_1, 3, "skin_1"},
        {AdRewardType::bonus_level, 9, "bonus_level"},
        {AdRewardType::win_screen_getSkin, 19, "win_screen_getSkin"},
        {AdRewardType::open_case, 24, "open_case"},
        {AdRewardType::more_money_finish, 25, "more_money_finish"},
        {AdRewardType::more_cards_menu, 26, "more_cards_menu"},
        {AdRewardType::more_cards_finish, 27, "more_cards_finish"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.type), c.value) << c.name;
        EXPECT_STREQ(game::AdRewardTypeName(c.type), c.name);
        EXPECT_EQ(game::AdRewardTypeFromName(c.name), c.type) << c.name;
    }
    // The names are one to one over all 28 placements.
    for (int v = 0; v < 28; ++v) {
        const auto type = static_cast<AdRewardType>(v);
        // If two placements shared a name, the lookup could return only one of them and the other
        // would fail here.
        EXPECT_EQ(game::AdRewardTypeFromName(game::AdRewardTypeName(type)), type) << v;
    }
    // "bonus" is only the beginning of "bonus_level", so the lookup must match whole names.
    EXPECT_FALSE(game::AdRewardTypeFromName("bonus"));
    EXPECT_STREQ(game::AdRewardTypeName(static_cast<AdRewardType>(28)), "");
}

// The steps run in order on a single sender. The errors list is complete: their number is compared
// as well as their text.
struct SenderCase {
    const char* name;
    std::vector<char> steps;  // 's' start, 'w' win, 'l' lose, 'r' manual restart
    std::vector<std::string> errors;
    int starts, finishes;
};

TEST(LevelResultSenderTest, OneStartAndOneFinishPerAttemptWhateverArrives) {
    // A repeated start or finish logs an error and sends no event, so s, s, l still gives one
    // start and one finish. A finish without a start also logs an error, but its event is sent,
    // hence 0 starts and 1 finish.
    const SenderCase cases[] = {
        {"start then win", {'s', 'w'}, {}, 1, 1},
        {"a second start", {'s', 's', 'l'}, {"Level alredy started!"}, 1, 1},
        {"a second finish", {'s', 'w', 'l'}, {"Level alredy finishd!"}, 1, 1},
        {"finish before start", {'r'}, {"Level not started!"}, 0, 1},
    };
    for (const SenderCase& c : cases) {
        // The runtime and both captures are created anew for each case, so errors and events from
        // one case don't count in the next.
        engine::Runtime runtime;
        engine::LogCapture log;
        engine::EventLog::Capture events;
        game::LevelResultSender sender(4);
        for (char step : c.steps) {
            if (step == 's') sender.Start();
            if (step == 'w') sender.Finish(LevelFinishedResult::win);
            if (step == 'l') sender.Finish(LevelFinishedResult::lose);
            if (step == 'r') sender.Finish(LevelFinishedResult::manual_restart);
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Error), static_cast<int>(c.errors.size())) << c.name;
        for (const auto& e : c.errors)
            EXPECT_TRUE(log.Contains(e, engine::LogLevel::Error)) << c.name << ": " << e;
        int starts = 0, finishes = 0;
        for (const auto* a : events.All("Analytics")) {
            const auto* name = a->Find("name");
            // This must be an ASSERT, since the pointer is dereferenced on the next line.
            ASSERT_NE(name, nullptr);
            if (std::get<std::string>(*name) == "level_start") ++starts;
            if (std::get<std::string>(*name) == "level_finished") ++finishes;
            EXPECT_EQ(std::get<std::string>(*a->Find("level")), "level_4") << c.name;
        }
        EXPECT_EQ(starts, c.starts) << c.name;
        EXPECT_EQ(finishes, c.finishes) << c.name;
        EXPECT_TRUE(sender.IsFinishd()) << c.name;
    }
}

TEST(LevelResultSenderTest, ThePlaytimeIsRealTimeWithThePauseInside) {
    engine::Runtime runtime;
    engine::LogCapture log;
    game::LevelResultSender sender(2);
    // This half second passes before Start and must not appear in the playtime.
    runtime.Tick(0.5f);
    sender.Start();
    EXPECT_TRUE(log.Contains("Level start: 2", engine::LogLevel::Info));
    // At scale 0 the game's scaled time stands still while real time goes on. The expected
    // playtime is 60 * 1.0 + 10 * 0.5 = 65 seconds; a scaled clock would give only 5.
    engine::Time::SetTimeScale(0);  // a minute on the pause screen
    for (int i = 0; i < 60; ++i)
        runtime.Tick(1.0f);
    engine::Time::SetTimeScale(1);
    for (int i = 0; i < 10; ++i)
        runtime.Tick(0.5f);
    sender.Finish(LevelFinishedResult::win);
    bool found = false;
    for (const auto& e : log.Entries())
        if (e.message.rfind("Level end: 2 Result: win Playtime: ", 0) == 0) {
            found = true;
            // The matched prefix is 35 characters long, so the number begins at index 35. A change
            // to the level number's length or to the wording must change this offset too.
            EXPECT_NEAR(std::stod(e.message.substr(35)), 65.0, 0.01) << e.message;
        }
    // The playtime is checked only inside the matching branch, so without this a missing line
    // would pass unnoticed.
    EXPECT_TRUE(found);
}

}  // namespace
