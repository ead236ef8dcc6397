/*
 * Drops each listed staff that still resolves, then deactivates the node within the same call,
 * even when the list is empty.
 */
#include "game/Units/Behavior/DropBehaviour.h"

#include "engine/content/Reflection.h"
#include "game/Weapons/Staff.h"

namespace game {

void DropBehaviour::Reflect(engine::TypeBuilder<DropBehaviour>& t) {
    t.Base<EnemyBehaviour>().Field("_staffToDrop", &DropBehaviour::_staffToDrop);
}

void DropBehaviour::OnEnter() {
    for (const engine::Ref<Staff>& staff : _staffToDrop)
        if (Staff* s = staff.Get()) s->Drop(nullptr);
    Deactivate();
}

}  // namespace game
