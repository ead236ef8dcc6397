#include "game/Progress/StringToPositionsConverter.h"

#include <cstdio>
#include <cstdlib>

namespace game {

namespace {
float ParseFloat(const std::string& token) {
    // strtod skips leading spaces; an unreadable token counts as 0 rather than failing the level.
    const char* begin = token.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    return end == begin ? 0.0f : static_cast<float>(v);
}
}  // namespace

std::vector<engine::Vector3> StringToPositionsConverter::GetVecotorsFromStr(std::string_view text) {
    std::vector<engine::Vector3> result;
    std::string token;
    int k = 0;
    for (char c : text) {
        if (c == '(') {
            result.emplace_back(0.0f);
            token.clear();
            k = 0;
        } else if (c == ',') {
            // A separator before the first "(" has nowhere to go: the stored text was damaged.
            if (!result.empty() && k < 3) result.back()[k] = ParseFloat(token);
            token.clear();
            ++k;
        } else if (c == ')') {
            if (!result.empty()) result.back().z = ParseFloat(token);
            token.clear();
        } else {
            token += c;
        }
    }
    return result;
}

std::string StringToPositionsConverter::ToText(const engine::Vector3& p) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x),
                  static_cast<double>(p.y), static_cast<double>(p.z));
    return buffer;
}

}  // namespace game
