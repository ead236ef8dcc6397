#pragma once
#include <cstdint>

namespace game {

/// How a level attempt ended, as the analytics level events report it.
enum class LevelFinishedResult : int32_t { win = 0, lose = 1, manual_restart = 2 };

inline const char* LevelFinishedResultName(LevelFinishedResult result) {
    switch (result) {
        case LevelFinishedResult::win:
            return "win";
        case LevelFinishedResult::lose:
            return "lose";
        case LevelFinishedResult::manual_restart:
            return "manual_restart";
    }
    return "";
}

}  // namespace game
