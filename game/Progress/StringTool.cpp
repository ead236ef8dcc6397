/*
 * Turns numbers and durations into short interface texts. GetShortenStringValue rounds small
 * values to whole numbers and scales larger ones by a band, leaving General to print the digits.
 * The duration methods share Split, which floors the seconds and divides them into units, and
 * differ only in layout.
 */
#include "game/Progress/StringTool.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace game {

namespace {

// Shortest text that reads back as the same double ("1.5", "123.457", "1000").
std::string General(double value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return std::to_string(value);
    return std::string(buffer, end);
}

struct Band {
    double from;
    double divisor;
    const char* suffix;
};

// Up to 1e18 the bounds are the single-precision powers of ten (the value is a float); beyond, exact.
const Band kBands[] = {
    {1000.0, 1000.0, " K"},
    {1000000.0, 1000000.0, " M"},
    {1000000000.0, 1000000000.0, " B"},
    {999999995904.0, 999999995904.0, " t"},
    {999999986991104.0, 999999986991104.0, " q"},
    {999999984306749440.0, 999999984306749440.0, " Q"},
    {1e21, 1.0000000200408773e21, " s"},
    {1e24, 1.0000000138484279e24, " S"},
    {1e27, 9.999999884841548e26, " o"},
    {1e30, 1.0000000150474662e30, " n"},
    {1e33, 9.999999944957273e32, " d"},
    {1e36, 9.999999616903162e35, " U"},
};

struct Moment {
    int64_t hours;  // whole hours, days included
    int64_t minute;
    int64_t second;
};

Moment Split(float duration) {
    const int64_t total = static_cast<int64_t>(std::floor(static_cast<double>(duration)));
    // Days stay folded into the hours: 90061.7 s gives 25 hours, 1 minute and 1 second.
    return {total / 3600, total / 60 % 60, total % 60};
}

// Pads to at least two digits and cuts nothing off, so 100 hours print as "100".
std::string TwoDigits(int64_t v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(v));
    return buffer;
}

}  // namespace

bool StringTool::CheckIsNaN(float value) {
    return !std::isfinite(value) || value == std::numeric_limits<float>::lowest();
}

std::string StringTool::GetShortenStringValue(float value) {
    if (value == std::numeric_limits<float>::max() || CheckIsNaN(value)) return "VERY MUCH";
    // Negative values end here too and get no suffix: -5000 gives "-5000".
    if (value < 1000.0f) return General(std::nearbyint(static_cast<double>(value)));
    const double v = static_cast<double>(value);
    if (v >= 1e39) return General(v);
    const Band* band = &kBands[0];
    // The bands rise, so the last one reached wins: 1234567 passes " K" and stops at " M", and
    // 1.234567 rounded to three decimals gives "1.235 M".
    for (const Band& b : kBands)
        if (v >= b.from) band = &b;
    std::string text = General(std::nearbyint(v / band->divisor * 1000.0) / 1000.0);
    for (char& c : text)
        if (c == ',') c = '.';
    return text + band->suffix;
}

std::string StringTool::DurationToTimeNumber(float duration) {
    const Moment m = Split(duration);
    if (m.hours > 0) return TwoDigits(m.hours) + ":" + TwoDigits(m.minute) + ":" + TwoDigits(m.second);
    return TwoDigits(m.minute) + ":" + TwoDigits(m.second);
}

std::string StringTool::DurationToTime(float duration, bool onlyTime) {
    const Moment m = Split(duration);
    // From one hour on the flag makes no difference: 3725 s gives "1h 2min " either way. 65 s
    // gives "01:05" with it and "1min " without.
    if (onlyTime && m.hours <= 0) return DurationToTimeNumber(duration);
    std::string text;
    if (m.hours > 0) text = std::to_string(m.hours) + "h ";
    if (m.minute > 0) text += std::to_string(m.minute) + "min ";
    // Seconds show only under a minute, which also keeps a zero duration from giving an empty
    // text: it reads "0s ".
    if (m.hours == 0 && m.minute == 0) text += std::to_string(m.second) + "s ";
    return text;
}

}  // namespace game
