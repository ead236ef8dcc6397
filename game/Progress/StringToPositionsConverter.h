#pragma once
// Reads back the collected pick-ups' positions of a level: "(1.50, -2.00, 0.00)(3.00, 4.00, 0.00)".
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace game {

class StringToPositionsConverter {
public:
    /// The positions in `text`; numbers that do not read are 0, text before the first "(" is skipped.
    static std::vector<engine::Vector3> GetVecotorsFromStr(std::string_view text);
    /// One position as the progress record stores it: two decimals, invariant.
    static std::string ToText(const engine::Vector3& position);
};

}  // namespace game
