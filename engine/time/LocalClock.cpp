// Local moments as ticks plus the offset in force: civil date arithmetic for local midnight, "now" from the
// system clock or from a set start plus elapsed seconds (tests, demos), and the round-trip text form
// "YYYY-MM-DDThh:mm:ss.fffffff+hh:mm", which is parsed strictly.
#include "engine/time/LocalClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back (the well-known civil algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so a leap day falls at the end; January and February belong to
    // the year before.
    y -= m <= 2;
    // Rounds down to a 400-year era for negative years too: -1 gives era -1, where plain division
    // would give 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The month becomes an index from March = 0, and (153 * index + 2) / 5 is the number of days
    // before it: 31 for April, 61 for May. Adding -3 wraps in unsigned arithmetic and still gives
    // the right index.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 moves day 0 from 0000-03-01 to 1970-01-01. For 1970-01-01
    // itself, era 4 and doe 135080 add up to 719468, giving 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out the leap days before dividing by 365. The era's last day, 146096,
    // gives 145999 / 365 = 399 and not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // Undoes the March-based year: January and February go back to the next calendar year.
    y += m <= 2;
}

// C++ division rounds toward zero; this rounds down, so one tick before 1970 falls on day -1
// instead of day 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

// Finds the time of day in local ticks and takes it off the UTC ticks. At offset +60, 23:30 UTC is
// 00:30 local, so the result is 23:00 UTC.
LocalTime LocalTime::LocalMidnight() const {
    const int64_t local = LocalTicks();
    const int64_t day = FloorDiv(local, TicksPerDay) * TicksPerDay;
    return {utcTicks - (local - day), offsetMinutes};
}

LocalTime LocalTime::AddSeconds(double seconds) const {
    return {utcTicks + static_cast<int64_t>(seconds * TicksPerSecond), offsetMinutes};
}

namespace {
struct StartedClock {
    bool set = false;
    LocalTime start;
    std::function<double()> elapsed;
    double base = 0;
};
StartedClock& Started() {
    static StartedClock clock;
    return clock;
}
}  // namespace

void LocalClock::SetStart(LocalTime start, std::function<double()> elapsed) {
    StartedClock& c = Started();
    c.set = true;
    c.start = start;
    c.elapsed = std::move(elapsed);
    // Now subtracts this first reading: with 12.5 here and 15 later, it gives start plus 2.5
    // seconds. Without an elapsed function the clock stands still at start.
    c.base = c.elapsed ? c.elapsed() : 0;
}

void LocalClock::ClearStart() {
    Started() = StartedClock{};
}

double LocalClock::WallSeconds() {
    using namespace std::chrono;
    // The steady clock's zero point is arbitrary, so only differences between readings mean
    // anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

LocalTime LocalClock::Now() {
    if (const StartedClock& c = Started(); c.set)
        return c.start.AddSeconds(c.elapsed ? c.elapsed() - c.base : 0.0);
    using namespace std::chrono;
    const auto now = system_clock::now();
    const int64_t ticks = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is in seconds east of UTC for this very moment, daylight saving included.
    return {ticks, static_cast<int>(local.tm_gmtoff / 60)};
}

std::string LocalClock::FormatRoundTrip(const LocalTime& time) {
    const int64_t local = time.LocalTicks();
    // Rounding down keeps inDay from 0 up to one tick short of a day, even before 1970.
    const int64_t days = FloorDiv(local, LocalTime::TicksPerDay);
    const int64_t inDay = local - days * LocalTime::TicksPerDay;
    int64_t y = 0;
    unsigned m = 0, d = 0;
    CivilFromDays(days, y, m, d);
    const int64_t secondsInDay = inDay / LocalTime::TicksPerSecond;
    const int64_t fraction = inDay % LocalTime::TicksPerSecond;
    // The sign is printed apart from the digits, because -30 / 60 is 0 and would lose the minus.
    const int offset = time.offsetMinutes < 0 ? -time.offsetMinutes : time.offsetMinutes;
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02lld:%02lld:%02lld.%07lld%c%02d:%02d",
                  static_cast<long long>(y), m, d, static_cast<long long>(secondsInDay / 3600),
                  static_cast<long long>(secondsInDay / 60 % 60), static_cast<long long>(secondsInDay % 60),
                  static_cast<long long>(fraction), time.offsetMinutes < 0 ? '-' : '+', offset / 60,
                  offset % 60);
    return text;
}

std::optional<LocalTime> LocalClock::ParseRoundTrip(std::string_view text) {
    size_t i = 0;
    // Wants exactly count digits and moves i past them, so "2026-1-05" fails at the month.
    auto digits = [&](int count, int64_t& out) {
        out = 0;
        for (int k = 0; k < count; ++k, ++i) {
            if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    auto expect = [&](char c) {
        if (i >= text.size() || text[i] != c) return false;
        ++i;
        return true;
    };
    int64_t y, mo, d, h, mi, s;
    if (!digits(4, y) || !expect('-') || !digits(2, mo) || !expect('-') || !digits(2, d) || !expect('T') ||
        !digits(2, h) || !expect(':') || !digits(2, mi) || !expect(':') || !digits(2, s))
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return std::nullopt;
    int64_t fraction = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        int n = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            // Digits after the seventh are read but dropped, as a tick is the smallest unit.
            if (n < 7) fraction = fraction * 10 + (text[i] - '0');
            ++n;
            ++i;
        }
        if (n == 0) return std::nullopt;
        // Pads to seven digits: ".5" becomes 5000000 ticks.
        for (; n < 7; ++n)
            fraction *= 10;
    }
    int offsetMinutes = 0;
    if (i < text.size() && text[i] == 'Z') {
        ++i;
    } else if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        const bool negative = text[i] == '-';
        ++i;
        int64_t oh, om;
        if (!digits(2, oh) || !expect(':') || !digits(2, om) || oh > 14 || om > 59) return std::nullopt;
        offsetMinutes = static_cast<int>((oh * 60 + om) * (negative ? -1 : 1));
    } else {
        // An offset or "Z" is required, since without one the UTC moment is unknown.
        return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    const int64_t days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    int64_t yy;
    unsigned mm, dd;
    // Converting back exposes a day the month lacks: 2026-02-30 returns as March 2, so the month
    // differs.
    CivilFromDays(days, yy, mm, dd);
    if (mm != mo || dd != d) return std::nullopt;  // 2026-02-30 and the like
    const int64_t local =
        days * LocalTime::TicksPerDay + (h * 3600 + mi * 60 + s) * LocalTime::TicksPerSecond + fraction;
    // Local time less the offset gives UTC: 00:30 at +01:00 is 23:30 the day before.
    return LocalTime{local - offsetMinutes * 60 * LocalTime::TicksPerSecond, offsetMinutes};
}

}  // namespace engine
