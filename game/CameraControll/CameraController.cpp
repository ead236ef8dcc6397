#include <fmt/format.h>

#include "game/CameraControll/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/time/Time.h"

namespace game {

void CameraController::Awake() {
    if (engine::Transform* target = _targetTransform.Get()) transform()->SetPosition(target->Position());
    // Read after the snap above, so the held depth is the target's when there is one.
    _startZ = transform()->Position().z;
}

void CameraController::OnEnable() {
    // A routine dies with a deactivated object, but lives on through a disabled component: following
    // starts again only when none is running, or a disable and enable would follow twice per step.
    if (!_follow.IsRunning()) _follow = StartCoroutine(CorFollow());
}

engine::Routine CameraController::CorFollow() {
    while (true) {
        if (engine::Transform* target = _targetTransform.Get()) {
            const engine::Vector3 to = target->Position();
            // Without a fixed depth the camera follows the target's depth as well.
            _targetPos = engine::Vector3(to.x, to.y, _fixedZ ? _startZ : to.z);
            // Speed 5 with a 0.02 s step gives 0.1, a tenth of the gap; the cap at 1 prevents
            // overshooting.
            const float t = std::clamp(_moveSpeed * engine::Time::FixedDeltaTime(), 0.0f, 1.0f);
            const engine::Vector3 from = transform()->Position();
            transform()->SetPosition(from + (_targetPos - from) * t);
        }
        // Kept outside the target check, since a pass without a target must still yield or the
        // loop would never end.
        co_await engine::WaitForFixedUpdate();
    }
}

void CameraController::Reflect(engine::TypeBuilder<CameraController>& t) {
    t.Field("_targetTransform", &CameraController::_targetTransform)
        .Field("_moveSpeed", &CameraController::_moveSpeed)
        .Field("_fixedZ", &CameraController::_fixedZ)
        .Validate([](const CameraController& c, std::vector<std::string>& faults) {
            if (!std::isfinite(c._moveSpeed) || c._moveSpeed < 0)
                faults.push_back(fmt::format("_moveSpeed must be 0 or more (got {0})", c._moveSpeed));
        });
}

}  // namespace game
