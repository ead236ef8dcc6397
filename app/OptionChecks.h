#pragma once
// Checks for command-line values, as CLI11 validators. A number is read whole and within the range
// the option really has (no NaN, no infinity, nothing beyond 64 bits quietly clipped) and handed on
// to CLI11 in plain decimal, so it is a transform (CLI11 alone reads "010" as octal); a text option
// refuses the empty string, which would otherwise read as "not given". Messages name the option
// and what it takes:
//
//   app.add_option("--level", level, "...")->transform(options::WholeNumber(1, 99));
//   app.add_option("--frames", frames, "...")->transform(options::WholeNumberOf<int64_t>(0));
//   app.add_option("--volume", volume, "...")->transform(options::Number(0, 1));
//   app.add_option("--at-frame", frames, "...")->transform(options::WholeNumberList(0, 1000));
//   app.add_option("--audio-out", path, "...")->check(options::NonEmpty("a file"));
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <CLI/CLI.hpp>

namespace options {

/// A whole number from `lo` to `hi`, in decimal digits with an optional leading '-'.
CLI::Validator WholeNumber(int64_t lo, int64_t hi);

/// A whole number from `lo` to the largest value of T (a type int64_t holds).
template <class T>
CLI::Validator WholeNumberOf(int64_t lo = static_cast<int64_t>(std::numeric_limits<T>::min())) {
    static_assert(std::is_integral_v<T> && static_cast<uint64_t>(std::numeric_limits<T>::max()) <=
                                               static_cast<uint64_t>(std::numeric_limits<int64_t>::max()));
    return WholeNumber(lo, static_cast<int64_t>(std::numeric_limits<T>::max()));
}

/// Whole numbers from `lo` to `hi` separated by commas ("120" or "60,120,240"), each read as above.
CLI::Validator WholeNumberList(int64_t lo, int64_t hi);

/// A size WxH ("540x960"), each side a whole number from `lo` to `hi`.
CLI::Validator Size(int64_t lo, int64_t hi);

/// A finite number from `lo` to `hi` (decimal, with an optional exponent).
CLI::Validator Number(double lo, double hi);

/// One of `names`, spelled exactly.
CLI::Validator OneOf(std::vector<std::string> names);

/// Any text but the empty string; `what` is what the option takes ("a folder", "a file").
CLI::Validator NonEmpty(const std::string& what);

}  // namespace options
