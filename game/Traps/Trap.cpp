/*
 * Registers the settings shared by traps that name Trap as their reflected base.
 */
#include "game/Traps/Trap.h"

#include "engine/content/Reflection.h"
#include "engine/physics/Collider.h"

namespace game {

void Trap::Reflect(engine::TypeBuilder<Trap>& t) {
    t.Field("_damage", &Trap::_damage)
        .Field("_hitDelay", &Trap::_hitDelay)
        .Field("_colider", &Trap::_colider);
}

}  // namespace game
