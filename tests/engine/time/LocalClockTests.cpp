// Round-trip local dates as the save files keep them, and local midnight across offsets.
#include <gtest/gtest.h>

#include "engine/time/LocalClock.h"

namespace {

using engine::LocalClock;
using engine::LocalTime;

TEST(LocalClockTest, RoundTripTextKeepsTheMomentAndTheOffset) {
    // These texts are already in the form the formatter writes, with seven fraction digits and a
    // signed offset, so parsing and formatting must return the same characters. They include a
    // leap day and the offset +14:00.
    const char* texts[] = {
        "2026-12-24T23:59:30.0000000+01:00",
        "2026-12-25T00:00:00.0000000+00:00",
        "1999-02-28T12:34:56.1234567-05:30",
        "2024-02-29T06:00:00.5000000+14:00",
    };
    for (const char* text : texts) {
        const auto t = LocalClock::ParseRoundTrip(text);
        ASSERT_TRUE(t) << text;
        EXPECT_EQ(LocalClock::FormatRoundTrip(*t), text);
    }
    // The same instant seen from two offsets.
    EXPECT_EQ(LocalClock::ParseRoundTrip("2026-12-24T23:30:00.0000000+01:00")->utcTicks,
              LocalClock::ParseRoundTrip("2026-12-24T22:30:00Z")->utcTicks);
    // A shorter fraction is accepted and padded on the way out: .5 is half a second, so it returns
    // as .5000000.
    EXPECT_EQ(LocalClock::FormatRoundTrip(*LocalClock::ParseRoundTrip("2026-01-02T03:04:05.5+02:00")),
              "2026-01-02T03:04:05.5000000+02:00");
}

TEST(LocalClockTest, TextThatIsNoDateIsRefused) {
    // The dated texts fail for one reason each: month 13, 30 February, hour 24, a missing offset,
    // a point without digits, and text after the offset.
    for (const char* text : {"", "yesterday", "2026-13-01T00:00:00+00:00", "2026-02-30T00:00:00+00:00",
                             "2026-12-24T24:00:00+00:00", "2026-12-24T10:00:00", "2026-12-24T10:00:00.+00:00",
                             "2026-12-24T10:00:00+01:00 trailing"})
        EXPECT_FALSE(LocalClock::ParseRoundTrip(text)) << text;
}

TEST(LocalClockTest, LocalMidnightIsTheStartOfTheLocalDay) {
    struct Case {
        const char* at;
        const char* midnight;
    };
    // Midnight keeps the offset of the moment: 00:30 on the 25th at +01:00 goes back to 00:00 at
    // +01:00, although the UTC date there is still the 24th.
    const Case cases[] = {
        {"2026-12-24T23:59:30.0000000+01:00", "2026-12-24T00:00:00.0000000+01:00"},
        {"2026-12-25T00:30:00.0000000+01:00", "2026-12-25T00:00:00.0000000+01:00"},
        {"2026-12-24T00:00:00.0000000-08:00", "2026-12-24T00:00:00.0000000-08:00"},
        {"1969-12-31T18:00:00.0000000+00:00", "1969-12-31T00:00:00.0000000+00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalClock::FormatRoundTrip(LocalClock::ParseRoundTrip(c.at)->LocalMidnight()), c.midnight)
            << c.at;
    const LocalTime now = LocalClock::Now();
    EXPECT_TRUE(LocalClock::ParseRoundTrip(LocalClock::FormatRoundTrip(now))) << "now formats as a date";
}

}  // namespace
