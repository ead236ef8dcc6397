/*
 * Looks up a level's banknotes in ordered bands and checks, on the data itself, the rules the
 * lookup relies on.
 */
#include "game/Rewrds/LevelFinishRewards.h"

namespace game {

int LevelFinishRewards::GetReward(int level, bool isFail) const {
    if (Presset.empty()) return 0;
    const LevelFinishData* chosen = &Presset.front();
    // The last band starting at or below the level wins, and the break needs ascending order. With
    // bands from 1 and 5, level 7 takes the second and level 0 keeps the first.
    for (const LevelFinishData& entry : Presset) {
        if (entry.Levels.Min > level) break;
        chosen = &entry;
    }
    float v = static_cast<float>(chosen->Value);
    if (isFail) v /= FailDivider;
    // A lost level worth 150 with a divider of 2 gives 75, then 70.
    return static_cast<int>(v) / 10 * 10;
}

void LevelFinishRewards::Reflect(engine::TypeBuilder<LevelFinishRewards>& t) {
    t.Field("Presset", &LevelFinishRewards::Presset)
        .Field("FailDivider", &LevelFinishRewards::FailDivider)
        .Validate([](const LevelFinishRewards& r, std::vector<std::string>& faults) {
            if (r.Presset.empty()) faults.push_back("Presset: at least one entry is needed");
            for (size_t i = 1; i < r.Presset.size(); ++i)
                if (r.Presset[i].Levels.Min < r.Presset[i - 1].Levels.Min)
                    faults.push_back("Presset: entries must be ordered by Levels.Min");
            if (!(r.FailDivider > 0)) faults.push_back("FailDivider must be above 0");
        });
}

}  // namespace game
