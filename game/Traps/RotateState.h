#pragma once
#include "engine/content/Reflection.h"
#include "engine/core/Math.h"

namespace game {

/// One pose of the flamethrower: local Euler degrees of its leg and of its gun, each in [0, 360).
struct RotateState {
    /// The leg's local Euler angles.
    engine::Vector3 Vector_1{0};
    /// The gun's local Euler angles.
    engine::Vector3 Vector_2{0};

    static void Reflect(engine::TypeBuilder<RotateState>& t) {
        t.Field("Vector_1", &RotateState::Vector_1).Field("Vector_2", &RotateState::Vector_2);
    }
};

}  // namespace game
