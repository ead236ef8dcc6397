#pragma once
// A half-line in world space: the camera's view rays and the physics queries share it.
#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};  // unit length
    /// The point `distance` units along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
