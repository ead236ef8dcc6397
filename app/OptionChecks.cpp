/*
 * Builds the CLI11 validators for option values. A factory returns a lambda that holds its own
 * copies of the limits, names or wording, so it stays valid after the factory returns. CLI11 calls
 * it with the option's text and takes an empty return as accepted, anything else as the error
 * message. The numeric validators also rewrite the text in normal form; that reaches the later
 * conversion when they are attached with transform, since check works on a copy.
 */
#include "app/OptionChecks.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace options {

namespace {

/// Whole values in plain digits (a range such as 0 to 1000000000 reads better than 1e+09).
std::string ShowNumber(double v) {
    char text[64];
    // 1e9 is whole and shows as 1000000000, while 0.5 takes the shortest form that reads back the
    // same. From 1e15 up whole values take the short form too, so either way the text fits the
    // buffer.
    const bool whole = std::floor(v) == v && std::fabs(v) < 1e15;
    auto r = whole ? std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 0)
                   : std::to_chars(text, text + sizeof text, v);
    return std::string(text, r.ptr);
}

std::string Found(const std::string& text) {
    return text.empty() ? "found an empty string" : "found \"" + text + "\"";
}

/// Reads `text` as a whole number from `lo` to `hi`: digits only with an optional leading '-', since
/// CLI11 on its own would read "010" as octal, "0x10" as hex, and clip a number beyond 64 bits.
bool ReadWhole(std::string_view text, int64_t lo, int64_t hi, int64_t& value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    const char* digits = begin != end && *begin == '-' ? begin + 1 : begin;
    // Catches both the empty string and a lone minus sign.
    if (digits == end) return false;
    // A plus sign, a space or the x of 0x10 is refused here. Leading zeros pass, and from_chars
    // then reads 010 as ten.
    for (const char* c = digits; c != end; ++c)
        if (*c < '0' || *c > '9') return false;
    // On overflow from_chars leaves value untouched, so the range test alone could accept the 0
    // the callers start with; ec has to be checked too.
    auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && ptr == end && value >= lo && value <= hi;
}

}  // namespace

CLI::Validator WholeNumber(int64_t lo, int64_t hi) {
    const std::string range = "from " + std::to_string(lo) + " to " + std::to_string(hi);
    return CLI::Validator(
        [lo, hi, range](std::string& text) -> std::string {
            int64_t value = 0;
            if (!ReadWhole(text, lo, hi, value)) return "expected a whole number " + range + ", " + Found(text);
            text = std::to_string(value);
            return "";
        },
        range);
}

CLI::Validator WholeNumberList(int64_t lo, int64_t hi) {
    const std::string range = "from " + std::to_string(lo) + " to " + std::to_string(hi);
    return CLI::Validator(
        [lo, hi, range](std::string& text) -> std::string {
            const std::string refused =
                "expected whole numbers N or N,N,... each " + range + ", " + Found(text);
            std::string plain;
            size_t start = 0;
            // Each pass reads the item up to the next comma. A doubled or trailing comma gives an
            // empty item, which ReadWhole refuses; after "60," start equals the length, which
            // substr still allows.
            while (true) {
                const size_t comma = text.find(',', start);
                const std::string_view item =
                    std::string_view(text).substr(start, comma == std::string::npos ? std::string::npos
                                                                                    : comma - start);
                int64_t value = 0;
                if (!ReadWhole(item, lo, hi, value)) return refused;
                plain += (plain.empty() ? "" : ",") + std::to_string(value);
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
            // Replaced only after the last item has passed: start, comma and item all refer to the
            // original text.
            text = plain;
            return "";
        },
        range);
}

CLI::Validator Size(int64_t lo, int64_t hi) {
    const std::string range = "each side from " + std::to_string(lo) + " to " + std::to_string(hi);
    return CLI::Validator(
        [lo, hi, range](std::string& text) -> std::string {
            const size_t x = text.find('x');
            int64_t w = 0, h = 0;
            // The npos test must come first, because x + 1 would wrap round to 0. A second x, as
            // in 540x960x2, lands in the height and fails as a non-digit.
            if (x == std::string::npos || !ReadWhole(std::string_view(text).substr(0, x), lo, hi, w) ||
                !ReadWhole(std::string_view(text).substr(x + 1), lo, hi, h))
                return "expected WxH in pixels, " + range + ", " + Found(text);
            text = std::to_string(w) + "x" + std::to_string(h);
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
            // The character test still lets 1-2 and e5 through. strtod stops early on both, so end
            // falls short of the last character; 1e999 becomes infinity and fails isfinite.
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

CLI::Validator OneOf(std::vector<std::string> names) {
    std::string choices;
    // Two names join as "android or ios", three as "a, b or c".
    for (size_t i = 0; i < names.size(); ++i)
        choices += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return CLI::Validator(
        [names, choices](std::string& text) -> std::string {
            for (const auto& n : names)
                if (text == n) return "";
            return "expected " + choices + ", " + Found(text);
        },
        choices);
}

CLI::Validator NonEmpty(const std::string& what) {
    return CLI::Validator(
        [what](std::string& text) -> std::string {
            return text.empty() ? "expected " + what + ", found an empty string" : "";
        },
        "");
}

}  // namespace options
