/*
 * Tells where a spark should go for one coil, reading the transform on each call so that a moved
 * coil is followed.
 */
#include "game/Traps/Tesla.h"

#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"

namespace game {

engine::Vector3 Tesla::Position() const {
    if (engine::Transform* point = _sparkPoint.Get()) return point->Position();
    return transform()->Position();
}

void Tesla::Reflect(engine::TypeBuilder<Tesla>& t) {
    t.Field("_sparkPoint", &Tesla::_sparkPoint);
}

}  // namespace game
