/*
 * Caches the drawer on the rope's own object, which must exist by then.
 */
#include "game/Lines/RopeBehaviour.h"

namespace game {

void RopeBehaviour::Awake() {
    _drawer = GetComponent<Drawer>();
}

}  // namespace game
