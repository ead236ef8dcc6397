/*
 * Checks a camera's mapping between world and screen in two ways, by sending points out and back
 * and by comparing with positions worked out by hand, and then which camera Main picks. Tests
 * build cameras through the fixture, which supplies the Runtime they live in. The screen size is
 * state shared through RenderContext, so a test sets it before converting points and the fixture
 * puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"

using namespace engine;

namespace {

struct ScreenSize {
    int w, h;
};

// Restores the default screen after each test, whatever it set.
class CameraTest : public ::testing::Test {
protected:
    void TearDown() override { RenderContext::SetScreenSize(540, 960); }
    // A new runtime for each test, so Main sees no cameras left over from another one.
    Runtime runtime;

    Camera* MakeCamera(const Vector3& position, const Vector3& euler, bool orthographic) {
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        auto* c = go->AddComponent<Camera>();
        c->SetOrthographic(orthographic);
        // The field of view and the orthographic size are both set whatever the projection, so a
        // test can switch projection later and still know the view.
        c->SetFieldOfView(50);
        c->SetOrthographicSize(6);
        return c;
    }
};

// The tolerance applies to each axis separately, not to the distance between the points.
void ExpectNear(const Vector3& a, const Vector3& b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

}  // namespace

// A screen point cast into the world and projected back lands on itself, at the depth it was cast to,
// for every screen shape, camera pose and projection.
TEST_F(CameraTest, ScreenRayRoundTripsForPointsScreensAndPoses) {
    const ScreenSize screens[] = {{540, 960}, {1080, 1920}, {960, 540}, {333, 777}};
    const Vector2 fractions[] = {{0.5f, 0.5f}, {0, 0}, {1, 1}, {0.1f, 0.9f}, {0.77f, 0.23f}};
    // A straight view, one with pitch and yaw, and one turned around with roll, so sign or axis
    // mix-ups cannot cancel out in all of them.
    const struct {
        Vector3 position, euler;
    } poses[] = {{{0, 0, -10}, {0, 0, 0}}, {{3, 8, -12}, {25, -15, 0}}, {{-4, 1, 5}, {0, 180, 10}}};
    for (bool ortho : {false, true})
        for (const auto& pose : poses) {
            Camera* cam = MakeCamera(pose.position, pose.euler, ortho);
            for (const ScreenSize& s : screens) {
                RenderContext::SetScreenSize(s.w, s.h);
                for (const Vector2& f : fractions)
                    for (float distance : {0.0f, 3.5f, 40.0f}) {
                        const Vector2 screen(f.x * static_cast<float>(s.w), f.y * static_cast<float>(s.h));
                        const Ray ray = cam->ScreenPointToRay(screen);
                        // With a unit direction, GetPoint's argument is a length in world units.
                        ASSERT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
                        const Vector3 world = ray.GetPoint(distance);
                        const Vector3 back = cam->WorldToScreenPoint(world);
                        const std::string what =
                            fmt::format("ortho {} screen {}x{} point ({}, {}) distance {}", ortho, s.w, s.h,
                                        screen.x, screen.y, distance);
                        EXPECT_NEAR(back.x, screen.x, 0.02f) << what;
                        EXPECT_NEAR(back.y, screen.y, 0.02f) << what;
                        // Depth is measured along the camera's forward axis from its position, not
                        // along the ray. For an off-centre perspective ray the two differ.
                        const float depth =
                            glm::dot(world - cam->transform()->Position(), cam->transform()->Forward());
                        EXPECT_NEAR(back.z, depth, 1e-3f) << what;
                        // Feeding back x, y and depth must recover the world point, which makes
                        // the two conversions inverses of each other.
                        ExpectNear(cam->ScreenToWorldPoint(back), world, 2e-3f, what);
                    }
            }
            Object::DestroyImmediate(cam->gameObject());
        }
}

// Where known world points land, worked out from the view geometry by hand.
TEST_F(CameraTest, WorldPointsLandWhereTheViewGeometrySays) {
    RenderContext::SetScreenSize(540, 960);
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0}, false);
    // 10 * tan(25 degrees) is about 4.66, and the width takes the 540/960 aspect, giving about
    // 2.62.
    const float halfH = 10 * std::tan(25 * math::Deg2Rad);  // 50 degree vertical view at distance 10
    const float halfW = halfH * 540.0f / 960.0f;
    // Screen y grows upwards from the bottom left: the point at +halfH lands on 960. Half of halfW
    // is a quarter of the screen, 270 + 135 = 405. The third value is depth, so world z 10 seen
    // from -10 gives 20.
    const struct {
        Vector3 world, screen;
    } cases[] = {
        {{0, 0, 0}, {270, 480, 10}},       {{0, halfH, 0}, {270, 960, 10}},
        {{-halfW, -halfH, 0}, {0, 0, 10}}, {{halfW / 2, 0, 0}, {405, 480, 10}},
        {{0, 0, 10}, {270, 480, 20}},
    };
    for (const auto& c : cases)
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 0.01f,
                   fmt::format("world ({}, {}, {})", c.world.x, c.world.y, c.world.z));

    cam->SetOrthographic(true);  // half height 6, independent of distance
    // The half width is 6 * 0.5625 = 3.375, and the depth is 30 + 10 = 40.
    ExpectNear(cam->WorldToScreenPoint({6 * 540.0f / 960.0f, 6, 30}), {540, 960, 40}, 0.01f, "ortho corner");
    const Ray r = cam->ScreenPointToRay(Vector2(270, 480));
    ExpectNear(r.direction, {0, 0, 1}, 1e-6f, "ortho ray direction");
    ExpectNear(r.origin, {0, 0, -10 + cam->NearClipPlane()}, 1e-4f, "ray starts on the near plane");
}

// The tag wins only while its camera is enabled. After that the untagged one serves, and with its
// object inactive too, Main returns null.
TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    Camera* first = MakeCamera({0, 0, 0}, {0, 0, 0}, false);
    Camera* tagged = MakeCamera({0, 0, 0}, {0, 0, 0}, false);
    EXPECT_EQ(Camera::Main(), first);
    tagged->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), first);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}
