/*
 * Builds a view-projection matrix, multiplies it by a model matrix and asks the culling functions
 * about the product. One test feeds OutsideClipVolume boxes around a perspective view, the next
 * does the same with an orthographic one, and the last gives Degenerate bare model matrices. The
 * two visibility tests share the unit box below, so a case's scale is the box's size in world
 * units.
 */
#include "engine/render/Culling.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// A camera at the origin looking down +z (left-handed), 60 degrees tall, square, near 0.3, far 100.
Matrix4 Perspective() {
    const Matrix4 view = glm::lookAtLH(Vector3(0), Vector3(0, 0, 1), Vector3(0, 1, 0));
    // The _NO form maps depth to -w..w, so the near plane lies at z = -w in clip space. The view
    // stands on the right because it is applied to points first.
    return glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.3f, 100.0f) * view;
}

// Scale is applied before translation, so `position` stays in world units whatever the scale.
Matrix4 Place(const Vector3& position, const Vector3& scale) {
    return glm::scale(glm::translate(Matrix4(1), position), scale);
}

const Vector3 kMin(-0.5f), kMax(0.5f);  // the unit box

}  // namespace

TEST(Culling, BoxesOutsideOnePlaneAreRejectedAndAnyThatReachesInIsKept) {
    struct Case {
        std::string name;
        Vector3 position, scale;
        bool outside;
    };
    // At z = 10 the view reaches tan(30 deg) * 10 = 5.77 to each side.
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, Vector3(1), false},
        {"behind the camera", {0, 0, -3}, Vector3(1), true},
        {"past the left edge", {-7, 0, 10}, Vector3(1), true},
        {"past the top edge", {0, 7, 10}, Vector3(1), true},
        {"half over the right edge", {5.77f, 0, 10}, Vector3(1), false},
        {"just inside the bottom edge", {0, -6.2f, 10}, Vector3(1), false},
        {"well beyond the far plane", {0, 0, 150}, Vector3(1), true},
        {"straddling the far plane", {0, 0, 100}, Vector3(1), false},
        {"between camera and near plane", {0, 0, 0.1f}, Vector3(0.1f), true},
        {"around the camera", {0, 0, 0}, Vector3(4), false},
        // Its corners are left of the view or behind the camera, never all beyond one plane.
        {"long across behind and to the side", {-20, 0, 0}, Vector3(30, 1, 30), false},
    };
    const Matrix4 viewProjection = Perspective();
    for (const Case& c : cases)
        EXPECT_EQ(culling::OutsideClipVolume(viewProjection * Place(c.position, c.scale), kMin, kMax),
                  c.outside)
            << c.name;
}

TEST(Culling, OrthographicViewRejectsBySidesAndDepthOnly) {
    const Matrix4 view = glm::lookAtLH(Vector3(0, 0, -10), Vector3(0), Vector3(0, 1, 0));
    // The eye sits at z = -10, so depths 0.3 to 50 cover world z from -9.7 to 40. The last box
    // spans -11.5 to -10.5 and lies wholly in front of the near plane.
    const Matrix4 viewProjection = glm::orthoLH_NO(-5.0f, 5.0f, -5.0f, 5.0f, 0.3f, 50.0f) * view;
    EXPECT_FALSE(culling::OutsideClipVolume(viewProjection * Place({4.8f, 0, 30}, Vector3(1)), kMin, kMax));
    // The box spans x from 5.1 to 6.1, just past the edge at 5, while the one at 4.8 starts at 4.3
    // and is kept.
    EXPECT_TRUE(culling::OutsideClipVolume(viewProjection * Place({5.6f, 0, 0}, Vector3(1)), kMin, kMax));
    EXPECT_TRUE(culling::OutsideClipVolume(viewProjection * Place({0, 0, -11}, Vector3(1)), kMin, kMax));
}

TEST(Culling, OnlyScalesThatLeaveNoAreaAreDegenerate) {
    struct Case {
        std::string name;
        Matrix4 model;
        bool degenerate;
    };
    // Turning spreads the one surviving axis over x, y and z, so counting non-zero rows would not
    // reveal the two lost axes.
    const Matrix4 turned = glm::rotate(Matrix4(1), 0.7f, glm::normalize(Vector3(1, 2, 3)));
    const Case cases[] = {
        {"unit", Matrix4(1), false},
        {"moved, unit scale", Place({3, 4, 5}, Vector3(1)), false},
        {"zero scale", Place({3, 4, 5}, Vector3(0)), true},
        {"zero on two axes", Place({0, 1, 0}, Vector3(0, 0, 2)), true},
        {"zero on one axis: a flat card still shows", Place({0, 1, 0}, Vector3(0, 1, 1)), false},
        {"zero on two axes, turned", turned * Place({0, 0, 0}, Vector3(2, 0, 0)), true},
        {"tiny but whole", Place({0, 0, 0}, Vector3(1e-3f)), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(culling::Degenerate(c.model), c.degenerate) << c.name;
}
