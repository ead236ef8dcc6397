/*
 * Tests a layer against a mask; a zero mask excludes no layer.
 */
#include "game/HitSystem/DestructDetector.h"

#include "engine/physics/PhysicsTypes.h"

namespace game {

bool DestructDetector::CheckDestruct(int layer) const {
    return (_notDestructLayers & engine::LayerMask::Of(layer)) == 0;
}

}  // namespace game
