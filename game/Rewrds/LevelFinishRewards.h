#pragma once
// The banknotes a finished level pays, by level band; a lost level pays a share of it.
#include <string>
#include <vector>

#include "engine/content/Reflection.h"
#include "game/Frame/MinMaxValue.h"

namespace game {

/// From level `Levels.Min` on, a level pays `Value` banknotes (`Levels.Max` is not read).
struct LevelFinishData {
    int Value = 0;
    MinMaxValue Levels;

    static void Reflect(engine::TypeBuilder<LevelFinishData>& t) {
        t.Field("Value", &LevelFinishData::Value).Field("Levels", &LevelFinishData::Levels);
    }
};

struct LevelFinishRewards {
    /// Ordered by Levels.Min; the first entry also covers the levels below it.
    std::vector<LevelFinishData> Presset;
    float FailDivider = 2;

    /// The reward of `level`, divided by FailDivider when lost, in whole tens.
    int GetReward(int level, bool isFail) const;

    static void Reflect(engine::TypeBuilder<LevelFinishRewards>& t);
};

}  // namespace game
