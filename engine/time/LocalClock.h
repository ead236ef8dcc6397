#pragma once
// The device's local clock: a moment with the local offset that was in force, as the daily bonus and
// the quests need it (local midnight, local noon). All game code reads the time through here, so
// one seam decides what "now" is.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A moment and the local offset from UTC it is seen with.
struct LocalTime {
    /// 100-nanosecond ticks since 1970-01-01T00:00:00 UTC.
    int64_t utcTicks = 0;
    /// Local offset from UTC, in minutes (east positive).
    int offsetMinutes = 0;

    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;

    /// Ticks of the local wall time since 1970-01-01T00:00:00 (local).
    int64_t LocalTicks() const { return utcTicks + offsetMinutes * 60 * TicksPerSecond; }
    /// The start of this moment's local day.
    LocalTime LocalMidnight() const;
    LocalTime AddSeconds(double seconds) const;
    bool operator==(const LocalTime&) const = default;
};

class LocalClock {
public:
    /// Now: the system's time and offset, or, once a start is set, that start plus the seconds
    /// `elapsed` reports since it was set (the run's frames headless, the wall clock in a window).
    static LocalTime Now();
    /// Starts the clock at `start` (the command line's --clock; tests). `elapsed` gives seconds on a
    /// rising scale; its value now is taken as the start's.
    static void SetStart(LocalTime start, std::function<double()> elapsed);
    /// Back to the system's clock.
    static void ClearStart();
    /// Seconds on a wall clock (steady), for a started clock in a window.
    static double WallSeconds();
    /// Round-trip text: "2026-12-24T23:59:30.0000000+01:00" (seven fractional digits, local offset).
    static std::string FormatRoundTrip(const LocalTime& time);
    /// Reads round-trip text (fewer fractional digits, and "Z" for UTC, are accepted); empty when the
    /// text is not such a date.
    static std::optional<LocalTime> ParseRoundTrip(std::string_view text);
};

}  // namespace engine
