#pragma once
#include <cstdint>

namespace game {

/// The hero's skins; stored as their integer values.
enum class SkinType : int32_t {
    DefaultHero = 0,
    Skin1 = 1,
    Skin2 = 2,
    Skin3 = 3,
    Skin4 = 4,
    Skin5 = 5,
    Skin6 = 6,
    Skin7 = 7,
    Skin8 = 8,
    Skin9 = 9,
    Skin10 = 10,
    Skin11 = 11,
    Skin12 = 12,
};

/// The value's name ("DefaultHero", "Skin3"), or its number for a value outside the list.
const char* SkinTypeName(SkinType type);

}  // namespace game
