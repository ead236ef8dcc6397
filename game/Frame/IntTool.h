#pragma once

namespace game {

struct IntTool {
    /// `value` rounded toward zero to a multiple of `denominator` (17, 5 -> 15; -17, 5 -> -15).
    /// A zero denominator leaves the value as it is rather than dividing by zero.
    static int Round(int value, int denominator) {
        if (denominator == 0) return value;
        return value / denominator * denominator;
    }
};

}  // namespace game
