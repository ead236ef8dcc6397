#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The pooled effects, by what asks for them.
enum class EffectType : int {
    Hit = 0,               ///< the killing hit on an enemy
    Attach = 1,            ///< a web that sticks
    Dettach = 2,           ///< a web that springs back
    EnemyPoofDamage = 3,   ///< damage marks of enemies
    PlayerPoofDamage = 4,  ///< damage marks of heroes
    Shoot = 5,             ///< a straight projectile at launch
    Explosion = 6,
    BombExplosion = 7,
    BulletStrike = 8,
    PlasmaStrike = 9,
    TeleportIn = 10,   ///< where a teleporting boss leaves
    TeleportOut = 11,  ///< where a teleporting boss arrives
};

/// Number of effect types.
inline constexpr int kEffectTypeCount = 12;

/// The value's name ("Hit", "Dettach"), or its number for a value outside the list.
std::string EffectTypeName(EffectType type);
/// The type with this name, or nothing.
std::optional<EffectType> ParseEffectType(std::string_view name);

}  // namespace game
