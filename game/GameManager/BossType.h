#pragma once
#include <cstdint>

namespace game {

/// The five bosses; stored and tabled as their integer values.
enum class BossType : int32_t {
    Melee = 0,
    Plasma = 1,
    Goblin = 2,
    Sniper = 3,
    Rifles = 4,
};

/// The value's name ("Melee"), or "?" for a value outside the list.
const char* BossTypeName(BossType type);

}  // namespace game
