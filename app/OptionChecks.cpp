#include "app/OptionChecks.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace options {

namespace {

/// Whole values in plain digits (a range such as 0 to 1000000000 reads better than 1e+09).
std::string ShowNumber(double v) {
    char text[64];
    const bool whole = std::floor(v) == v && std::fabs(v) < 1e15;
    auto r = whole ? std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 0)
                   : std::to_chars(text, text + sizeof text, v);
    return std::string(text, r.ptr);
}

std::string Found(const std::string& text) {
    return text.empty() ? "found an empty string" : "found \"" + text + "\"";
}

}  // namespace

CLI::Validator WholeNumber(int64_t lo, int64_t hi) {
    const std::string range = "from " + std::to_string(lo) + " to " + std::to_string(hi);
    return CLI::Validator(
        [lo, hi, range](std::string& text) -> std::string {
            const std::string refused = "expected a whole number " + range + ", " + Found(text);
            // Digits only: CLI11 on its own would read "010" as octal, "0x10" as hex, and clip a
            // number beyond 64 bits.
            const char* begin = text.data();
            const char* end = begin + text.size();
            const char* digits = begin != end && *begin == '-' ? begin + 1 : begin;
            if (digits == end) return refused;
            for (const char* c = digits; c != end; ++c)
                if (*c < '0' || *c > '9') return refused;
            int64_t value = 0;
            auto [ptr, ec] = std::from_chars(begin, end, value);
            if (ec != std::errc() || ptr != end || value < lo || value > hi) return refused;
            text = std::to_string(value);
            return "";
        },
        range);
}

CLI::Validator Number(double lo, double hi) {
    const std::string range = "from " + ShowNumber(lo) + " to " + ShowNumber(hi);
    return CLI::Validator(
        [lo, hi, range](std::string& text) -> std::string {
            const std::string refused = "expected a number " + range + ", " + Found(text);
            // Decimal only: "nan", "inf" and hex floats are numbers to strtod, not to a player.
            if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string::npos)
                return refused;
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            if (end != text.c_str() + text.size() || !std::isfinite(value) || value < lo || value > hi)
                return refused;
            char shortest[64];
            auto r = std::to_chars(shortest, shortest + sizeof shortest, value);
            text.assign(shortest, r.ptr);
            return "";
        },
        range);
}

CLI::Validator NonEmpty(const std::string& what) {
    return CLI::Validator(
        [what](std::string& text) -> std::string {
            return text.empty() ? "expected " + what + ", found an empty string" : "";
        },
        "");
}

}  // namespace options
