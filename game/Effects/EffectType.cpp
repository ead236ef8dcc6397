/*
 * Converts effect types to names and back through one table indexed by the enum's value.
 */
#include "game/Effects/EffectType.h"

#include <array>

namespace game {

namespace {
// The order must match the enum's values, since position is the only link between them: entry 2 is
// "Dettach" because Dettach is 2.
constexpr std::array<std::string_view, kEffectTypeCount> kNames = {
    "Hit",       "Attach",        "Dettach",      "EnemyPoofDamage", "PlayerPoofDamage", "Shoot",
    "Explosion", "BombExplosion", "BulletStrike", "PlasmaStrike",    "TeleportIn",       "TeleportOut"};
}

std::string EffectTypeName(EffectType type) {
    const int v = static_cast<int>(type);
    if (v >= 0 && v < kEffectTypeCount) return std::string(kNames[static_cast<size_t>(v)]);
    return std::to_string(v);
}

// Matches the whole name with case, so "hit" finds nothing.
std::optional<EffectType> ParseEffectType(std::string_view name) {
    for (int i = 0; i < kEffectTypeCount; ++i)
        if (kNames[static_cast<size_t>(i)] == name) return static_cast<EffectType>(i);
    return std::nullopt;
}

}  // namespace game
