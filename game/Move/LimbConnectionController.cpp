/*
 * Collects the limb connections below this object once, then picks or ties the one closest to a
 * point. Destroyed limbs stay in the list as null references, so each walk skips them.
 */
#include "game/Move/LimbConnectionController.h"

#include "engine/content/Reflection.h"

#include <stdexcept>

namespace game {

void LimbConnectionController::Reflect(engine::TypeBuilder<LimbConnectionController>& t) {
    t.Field("_limbConnections", &LimbConnectionController::_limbConnections);
}

// Replaces whatever content loaded into the reflected field; limbs added after this are not picked
// up.
void LimbConnectionController::Awake() {
    _limbConnections.clear();
    for (LimbConnection* c : GetComponentsInChildren<LimbConnection>())
        _limbConnections.emplace_back(c);
}

LimbConnection* LimbConnectionController::GetNearest(const engine::Vector3& point) const {
    LimbConnection* best = nullptr;
    float bestDistance = 0;
    // A destroyed limb (a hand torn off) is no longer a choice.
    for (const auto& ref : _limbConnections) {
        LimbConnection* c = ref.Get();
        if (!c) continue;
        const float d = c->GetDistance(point);
        // Strictly less keeps the earlier limb on a tie: distances 3, 2, 2 choose the second.
        if (!best || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    if (!best) throw std::runtime_error(kNoLimbs);
    return best;
}

LimbConnection* LimbConnectionController::ActivateNearest(const engine::Vector3& point) {
    // Chosen before anything is untied, so when this throws the current ties are left as they
    // were.
    LimbConnection* nearest = GetNearest(point);
    DeactivateAll();
    nearest->SetState(true);
    return nearest;
}

void LimbConnectionController::DeactivateAll() {
    for (const auto& ref : _limbConnections)
        if (LimbConnection* c = ref.Get()) c->SetState(false);
}

}  // namespace game
