/*
 * Turns a body back when it drifts too far from the plane z = 0, by replacing its depth velocity
 * on physics steps. Awake finds the body and makes sure the limit is usable, which FixedUpdate
 * then relies on.
 */
#include "game/TimeControll/DepthLimit.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

namespace game {

void DepthLimit::Reflect(engine::TypeBuilder<DepthLimit>& t) {
    t.Field("_maxDepth", &DepthLimit::_maxDepth).Validate([](const DepthLimit& d, std::vector<std::string>& faults) {
        // The finite test is needed because NaN < 0 is false and would pass the second test.
        if (!std::isfinite(d._maxDepth) || d._maxDepth < 0)
            faults.push_back("_maxDepth must be 0 or more (got " + std::to_string(d._maxDepth) + ")");
    });
}

void DepthLimit::Awake() {
    _body = GetComponent<engine::Rigidbody>();
    if (!_body) engine::Log::Warning("DepthLimit on " + gameObject()->Name() + " has no rigid body to keep");
    // Validate just reports a bad value, so it is replaced here: a negative limit would hand
    // std::clamp a lower bound above its upper one.
    if (!std::isfinite(_maxDepth) || _maxDepth < 0) {
        engine::Log::Warning("DepthLimit on " + gameObject()->Name() + ": _maxDepth " + std::to_string(_maxDepth) +
                             " is not a depth; 1 is kept");
        _maxDepth = 1;
    }
}

void DepthLimit::FixedUpdate() {
    if (!_body || !_body->IsInWorld() || _body->IsKinematic()) return;
    const engine::Vector3 p = _body->Position();
    const float kept = std::clamp(p.z, -_maxDepth, _maxDepth);
    if (p.z == kept) return;
    // Back to the edge of the slab in about four steps, whatever the body was doing in depth.
    engine::Vector3 v = _body->Velocity();
    const float step = std::max(engine::Time::FixedDeltaTime(), 1e-4f);
    // With a limit of 1, a 0.02 s step and z = 1.4, v.z = -0.4 / 0.08 = -5; at z = 1.3 it is
    // -3.75, so the return slows near the edge. The x and y velocity stay.
    v.z = (kept - p.z) / (4 * step);
    _body->SetVelocity(v);
}

}  // namespace game
