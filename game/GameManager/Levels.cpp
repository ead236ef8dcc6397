/*
 * Answers which boss a level brings by searching two content-filled tables, one by boss scene and
 * one by level number, and gives a printable name for each boss type.
 */
#include "game/GameManager/Levels.h"

#include <algorithm>

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"

namespace game {

const char* BossTypeName(BossType type) {
    switch (type) {
        case BossType::Melee:
            return "Melee";
        case BossType::Plasma:
            return "Plasma";
        case BossType::Goblin:
            return "Goblin";
        case BossType::Sniper:
            return "Sniper";
        case BossType::Rifles:
            return "Rifles";
    }
    return "?";
}

void Levels::Awake() {
    _instance.Reset(this);
}

void Levels::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

// The random branch returns the first type whose preset lists the build index; Keys and Values are
// matched by position. The other branch tries six numbers, nearest first: for level 7 with entries
// at 10 and 12, it returns the entry at 10.
BossType Levels::GetBossTypeByLevel(int level, bool random) const {
    if (random) {
        for (int i = 0; i < _bossLevels.Count(); ++i) {
            const auto& preset = _bossLevels.Values()[i].Levels;
            if (std::find(preset.begin(), preset.end(), level) != preset.end()) return _bossLevels.Keys()[i];
        }
    } else {
        for (int i = 0; i <= 5; ++i)
            if (_levelsBossIdentiers.ContainsKey(level + i)) return _levelsBossIdentiers[level + i];
    }
    engine::Log::Error("No implemented {0} level number to bosses in GetBossByType in Levels", level);
    return BossType::Plasma;
}

void Levels::Reflect(engine::TypeBuilder<Levels>& t) {
    t.Field("_bossLevels", &Levels::_bossLevels).Field("_levelsBossIdentiers", &Levels::_levelsBossIdentiers);
}

}  // namespace game
