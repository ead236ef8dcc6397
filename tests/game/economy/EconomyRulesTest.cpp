// The economy's pure rules: number and duration texts, the finish-reward table, stored pick-up
// positions, the quests' day change (a clock set back is not a new day) and the time to midnight.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/time/LocalClock.h"
#include "game/Daily/ResetTimer.h"
#include "game/Progress/StringToPositionsConverter.h"
#include "game/Progress/StringTool.h"
#include "game/Rewrds/LevelFinishRewards.h"

namespace {

using game::StringTool;

TEST(StringTool, ShortensLargeNumbers) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {{999, "999"},
                 {999.5f, "1000"},
                 {1234, "1.234 K"},
                 {1500000, "1.5 M"},
                 {123456789.0f, "123.457 M"},
                 {999999.9f, "1000 K"},
                 {2e12f, "2 t"},
                 {-5000, "-5000"},
                 {std::numeric_limits<float>::max(), "VERY MUCH"},
                 {std::numeric_limits<float>::quiet_NaN(), "VERY MUCH"}};
    for (const Case& c : cases)
        EXPECT_EQ(StringTool::GetShortenStringValue(c.value), c.text) << c.value;
}

TEST(StringTool, WritesDurations) {
    EXPECT_EQ(StringTool::DurationToTimeNumber(3725), "01:02:05");
    EXPECT_EQ(StringTool::DurationToTimeNumber(65), "01:05");
    EXPECT_EQ(StringTool::DurationToTime(45, false), "45s ");
    EXPECT_EQ(StringTool::DurationToTime(3600, false), "1h ");
    EXPECT_EQ(StringTool::DurationToTime(90, true), "01:30");
    EXPECT_EQ(StringTool::DurationToTime(3 * 86400 + 120, false), "72h 2min ");
}

TEST(LevelFinishRewards, PicksTheBandAndRoundsToTens) {
    game::LevelFinishRewards r;
    r.Presset = {{100, {1, 9}}, {205, {10, 99}}};
    r.FailDivider = 2;
    EXPECT_EQ(r.GetReward(5, false), 100);
    EXPECT_EQ(r.GetReward(12, false), 200);
    EXPECT_EQ(r.GetReward(12, true), 100);  // 102.5 -> 102 -> 100
    EXPECT_EQ(r.GetReward(0, false), 100);  // below the first band: the first entry
}

TEST(StringToPositionsConverter, ReadsBackWhatIsStored) {
    const engine::Vector3 a(1.5f, -2.0f, 0.0f), b(12.25f, 3.0f, -1.0f);
    const std::string text =
        game::StringToPositionsConverter::ToText(a) + game::StringToPositionsConverter::ToText(b);
    EXPECT_EQ(text, "(1.50, -2.00, 0.00)(12.25, 3.00, -1.00)");
    const auto read = game::StringToPositionsConverter::GetVecotorsFromStr(text);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], a);
    EXPECT_EQ(read[1], b);
    EXPECT_TRUE(game::StringToPositionsConverter::GetVecotorsFromStr("").empty());
    // A damaged text does not fail: what cannot be read is left out or 0.
    const auto damaged = game::StringToPositionsConverter::GetVecotorsFromStr(",3)(x, 2, 1)");
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(damaged[0], engine::Vector3(0, 2, 1));
}

class ClockAt : public ::testing::Test {
protected:
    void Set(const char* text) {
        auto t = engine::LocalClock::ParseRoundTrip(text);
        ASSERT_TRUE(t) << text;
        engine::LocalClock::SetStart(*t, nullptr);
    }
    void TearDown() override { engine::LocalClock::ClearStart(); }
};

TEST_F(ClockAt, TimeToMidnight) {
    Set("2026-12-24T23:59:30+01:00");
    EXPECT_EQ(game::ResetTimer::GetTimer(), "00:00:30");
    Set("2026-12-25T00:00:00-05:00");
    EXPECT_EQ(game::ResetTimer::GetTimer(), "00:00:00");
    Set("2026-12-25T12:00:00+09:30");
    EXPECT_EQ(game::ResetTimer::GetTimer(), "12:00:00");
}

TEST_F(ClockAt, TheDayChangesAtLocalMidnightAndNotWhenTheClockGoesBack) {
    struct Case {
        const char* last;
        const char* now;
        bool reset;
    } cases[] = {
        {"2026-12-24T23:59:59.9000000+01:00", "2026-12-25T00:00:00.0000000+01:00", true},
        {"2026-12-24T08:00:00.0000000+01:00", "2026-12-24T23:59:59.0000000+01:00", false},
        // Same UTC moment, another offset: it is already the next local day there.
        {"2026-12-24T22:30:00.0000000+00:00", "2026-12-25T00:30:00.0000000+02:00", true},
        // Days skipped while the game was closed.
        {"2026-12-20T10:00:00.0000000+01:00", "2026-12-25T09:00:00.0000000+01:00", true},
        // The player set the date back: no new quests (they would be renewed a second time).
        {"2026-12-25T10:00:00.0000000+01:00", "2026-12-24T10:00:00.0000000+01:00", false},
    };
    for (const Case& c : cases) {
        Set(c.now);
        EXPECT_EQ(game::ResetTimer::NeedResetBetween(*engine::LocalClock::ParseRoundTrip(c.last),
                                                     engine::LocalClock::Now()),
                  c.reset)
            << c.last << " -> " << c.now;
    }
}

}  // namespace
