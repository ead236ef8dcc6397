/*
 * Instantiates the wall template on Awake when the flag is set.
 */
#include "game/HitSystem/WallSpawner.h"

#include "engine/content/Instantiate.h"

namespace game {

void WallSpawner::Awake() {
    if (_spawnWall && _wall) engine::Instantiate(_wall);
}

}  // namespace game
