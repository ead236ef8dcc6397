/*
 * Records the starting depth, then writes it back at every physics step for as long as the routine
 * runs.
 */
#include "game/TimeControll/FixedZ.h"

#include "engine/core/Transform.h"

namespace game {

void FixedZ::Start() {
    _fixedZ = transform()->Position().z;
    StartCoroutine(CorFixedZ());
}

engine::Routine FixedZ::CorFixedZ() {
    while (true) {
        // Read afresh each time, so x and y keep moving freely.
        engine::Vector3 p = transform()->Position();
        p.z = _fixedZ;
        transform()->SetPosition(p);
        co_await engine::WaitForFixedUpdate();
    }
}

}  // namespace game
