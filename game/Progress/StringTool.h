#pragma once
// Texts for large numbers ("1.234 K") and durations ("1h 5min ", "01:02:05") in interface texts.
#include <string>

namespace game {

class StringTool {
public:
    /// A short text for a large number: "999", "1.234 K", "123.457 M"; "VERY MUCH" for the extremes.
    static std::string GetShortenStringValue(float value);
    /// A duration with units: "1h 2min ", "45s "; with `onlyTime`, under an hour as clock digits.
    static std::string DurationToTime(float duration, bool onlyTime);
    /// A duration as clock digits: "01:02:05", or "01:05" under an hour.
    static std::string DurationToTimeNumber(float duration);
    /// Not a number, infinite, or the lowest finite float.
    static bool CheckIsNaN(float value);
};

}  // namespace game
