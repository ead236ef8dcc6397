#pragma once
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/Inputs/InputData.h"

namespace game {

/// Decides where a web from a limb lands and whether it sticks there.
class JointConnectDetector : public engine::Component {
public:
    /// Webs never stick to colliders on this layer.
    static constexpr int kNonStickyLayer = 26;
    /// The cast starts this far in front of the limb (toward the camera), clear of the hero's own body.
    static constexpr float kCastLift = 1.0f / 3.0f;

    /// The first obstacle between `from` and the touched point, or `connectPoint` when the way is
    /// clear; `connect` is false when the touched collider or that obstacle is non-sticky.
    virtual engine::Vector3 GetConnectPoint(const engine::Vector3& from, const InputData& inputData,
                                            const engine::Vector3& connectPoint, bool& connect,
                                            int ignoreRaycast) const;

    static void Reflect(engine::TypeBuilder<JointConnectDetector>& /*t*/) {}
};

}  // namespace game
