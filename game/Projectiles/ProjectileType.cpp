/*
 * Turns a projectile type into text for messages; a value outside the three cases, say 7, falls
 * past the switch and gives "7".
 */
#include "game/Projectiles/ProjectileType.h"

namespace game {

std::string ProjectileTypeName(ProjectileType type) {
    switch (type) {
        case ProjectileType::Bullet:
            return "Bullet";
        case ProjectileType::Plasma:
            return "Plasma";
        case ProjectileType::Bomb:
            return "Bomb";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace game
