#pragma once
#include <cstdint>

namespace game {

/// The two currencies; stored as their integer values.
enum class CurrencyType : int32_t {
    Key = 0,
    Banknote = 1,
};

}  // namespace game
