#pragma once
#include <cstdint>

namespace game {

/// What a reward gives; stored as its integer value.
enum class RewardType : int32_t {
    Money = 0,
    Packs = 1,
    Keys = 2,
    Skin = 3,
};

}  // namespace game
