#pragma once
#include <vector>

#include "engine/content/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/GameManager/BossType.h"
#include "game/Save/SerializableDictionary.h"

namespace game {

/// The build indices of the boss scenes that bring one boss type.
struct LevelsPreset {
    std::vector<int> Levels;

    static void Reflect(engine::TypeBuilder<LevelsPreset>& t) { t.Field("Levels", &LevelsPreset::Levels); }
};

/// The tables that tell which boss a boss level brings: by boss scene (for the random picks past the
/// designed levels) and by level number (for the designed run).
class Levels : public engine::Component {
public:
    static Levels* Instance() { return _instance.Get(); }

    /// The number of boss types with a scene table.
    int ReservedLevels() const { return _bossLevels.Count(); }

    /// `random`: the boss type whose scene table holds `level` (a build index). Otherwise the boss of
    /// the first level number from `level` to `level` + 5 in the level table. Nothing found: an
    /// error and Plasma.
    BossType GetBossTypeByLevel(int level, bool random) const;

    SerializableDictionary<BossType, LevelsPreset>& BossLevels() { return _bossLevels; }
    SerializableDictionary<int, BossType>& LevelsBossIdentiers() { return _levelsBossIdentiers; }

    static void Reflect(engine::TypeBuilder<Levels>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<Levels> _instance;
    SerializableDictionary<BossType, LevelsPreset> _bossLevels;
    SerializableDictionary<int, BossType> _levelsBossIdentiers;
};

}  // namespace game
