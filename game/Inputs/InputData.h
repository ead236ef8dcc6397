#pragma once
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace game {

/// What one touch designates: a world point and the collider under the finger (empty over sky).
struct InputData {
    /// The world point of the touch.
    engine::Vector3 Point{0};
    /// The collider the view ray hit, or empty when it hit nothing.
    engine::Ref<engine::Collider> HitCollider;
};

/// The event type of `Tap`, `HoldTap` and `TapUp`.
using InputHandler = engine::Event<const InputData&>;

}  // namespace game
