// Two conservative tests the renderer runs before a draw: a box whose eight corners all lie beyond one
// clip plane (with slack for rounding), and a transform that flattens every triangle onto a line.
#include "engine/render/Culling.h"

#include <cmath>

namespace engine::culling {

bool OutsideClipVolume(const Matrix4& clipFromLocal, const Vector3& boundsMin, const Vector3& boundsMax) {
    // One bit per clip plane a corner is beyond; a plane all eight corners are beyond hides the box,
    // and so everything inside it. The slack keeps CPU rounding from rejecting a box that grazes a
    // plane the GPU would still rasterise a sliver of.
    unsigned all = 0x3f;
    for (int i = 0; i < 8; ++i) {
        const Vector4 corner((i & 1) ? boundsMax.x : boundsMin.x, (i & 2) ? boundsMax.y : boundsMin.y,
                             (i & 4) ? boundsMax.z : boundsMin.z, 1.0f);
        const Vector4 c = clipFromLocal * corner;
        const float slack =
            1e-4f * (std::fabs(c.w) + std::fabs(c.x) + std::fabs(c.y) + std::fabs(c.z)) + 1e-6f;
        unsigned out = 0;
        if (c.x < -c.w - slack) out |= 1;
        if (c.x > c.w + slack) out |= 2;
        if (c.y < -c.w - slack) out |= 4;
        if (c.y > c.w + slack) out |= 8;
        if (c.z < -c.w - slack) out |= 16;
        if (c.z > c.w + slack) out |= 32;
        all &= out;
        if (!all) return false;
    }
    return true;
}

bool Degenerate(const Matrix4& model) {
    // The image of the linear part has rank one or less exactly when every pair of its columns is
    // parallel; then every triangle lands on one line.
    const Vector3 a(model[0]), b(model[1]), c(model[2]);
    const Vector3 zero(0.0f);
    return glm::cross(a, b) == zero && glm::cross(b, c) == zero && glm::cross(a, c) == zero;
}

}  // namespace engine::culling
