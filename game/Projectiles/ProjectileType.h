#pragma once
#include <string>

namespace game {

/// The pooled projectiles.
enum class ProjectileType : int {
    Bullet = 0,
    Plasma = 1,
    Bomb = 2,
};

/// The value's name ("Bullet"), or its number for a value outside the list.
std::string ProjectileTypeName(ProjectileType type);

}  // namespace game
