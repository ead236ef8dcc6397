/*
 * Turns a skin value into text through a table indexed by that value, so the table must follow the
 * enum's order.
 */
#include "game/Skins/SkinType.h"

#include <array>
#include <string>

namespace game {

const char* SkinTypeName(SkinType type) {
    static const std::array<const char*, 13> names = {"DefaultHero", "Skin1",  "Skin2", "Skin3", "Skin4",
                                                      "Skin5",       "Skin6",  "Skin7", "Skin8", "Skin9",
                                                      "Skin10",      "Skin11", "Skin12"};
    const int v = static_cast<int>(type);
    if (v >= 0 && v < static_cast<int>(names.size())) return names[static_cast<size_t>(v)];
    // Keeps the text alive after the return, until the next unlisted value on this thread replaces
    // it.
    thread_local std::string number;
    number = std::to_string(v);
    return number.c_str();
}

}  // namespace game
