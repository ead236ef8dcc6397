#pragma once
#include "engine/content/Reflection.h"
#include "engine/core/Math.h"

namespace game {

/// One waypoint of a walking or flying boss: where to go and how long to wait there.
struct MoveData {
    /// The waypoint.
    engine::Vector3 Point{0};
    /// Seconds of game time to wait at the waypoint.
    float Delay = 0;

    static void Reflect(engine::TypeBuilder<MoveData>& t) {
        t.Field("Point", &MoveData::Point).Field("Delay", &MoveData::Delay);
    }
};

}  // namespace game
