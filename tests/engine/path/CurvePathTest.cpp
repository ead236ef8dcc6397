// The flight path: distances are arc length however unevenly the points sit, any distance wraps into
// the curve, and the curve follows its object and its child points when they move.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/path/CurvePath.h"

using namespace engine;

namespace {

constexpr float kPi = 3.14159265f;

class CurvePathTest : public ::testing::Test {
protected:
    CurvePath* MakePath(std::vector<Vector3> points, bool closed) {
        GameObject* go = GameObject::Create("Path");
        auto* path = go->AddComponent<CurvePath>();
        path->SetPoints(std::move(points));
        path->SetClosed(closed);
        return path;
    }
    /// Points on a circle of `radius` about the origin at the given angles (degrees), unevenly spaced.
    static std::vector<Vector3> Circle(float radius, const std::vector<float>& degrees) {
        std::vector<Vector3> out;
        for (float a : degrees)
            out.emplace_back(radius * std::cos(a * kPi / 180), radius * std::sin(a * kPi / 180), 0);
        return out;
    }
    Runtime runtime;
};

void ExpectNear(const Vector3& a, const Vector3& b, float tol, const char* what, float d) {
    EXPECT_LT(glm::length(a - b), tol) << what << " at " << d << ": (" << a.x << ", " << a.y << ", " << a.z
                                       << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

TEST_F(CurvePathTest, AStraightOpenPathIsMeasuredExactlyWhateverTheSpacing) {
    CurvePath* path = MakePath({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}, {4.5f, 0, 0}}, false);
    EXPECT_NEAR(path->Length(), 4.5f, 1e-3f);
    struct Case {
        float distance;
        float x;
    };
    // Past the end and before the start wrap around: an open path starts over.
    for (Case c : {Case{0, 0}, Case{0.5f, 0.5f}, Case{1, 1}, Case{2.5f, 2.5f}, Case{4.4f, 4.4f},
                   Case{5.5f, 1}, Case{-1, 3.5f}, Case{-10, 3.5f}, Case{9.25f, 0.25f}})
        ExpectNear(path->PointAtDistance(c.distance), {c.x, 0, 0}, 2e-3f, "point", c.distance);
}

TEST_F(CurvePathTest, DistancesAlongACurveAreArcLength) {
    // Uneven points: a walk by curve parameter instead of arc length would speed up on the long spans.
    const float radius = 3;
    CurvePath* path = MakePath(Circle(radius, {0, 15, 40, 95, 110, 170, 200, 265, 300, 335}), true);
    const float length = path->Length();
    EXPECT_NEAR(length, 2 * kPi * radius, 0.03f * 2 * kPi * radius);
    const float step = 0.05f;
    for (int i = 0; i < 200; ++i) {
        const float d = length * static_cast<float>(i) / 200;
        const Vector3 a = path->PointAtDistance(d);
        const Vector3 b = path->PointAtDistance(d + step);
        EXPECT_NEAR(glm::length(b - a), step, 0.02f * step) << "at " << d;
    }
    // The table and the curve agree: the summed chords of a fine walk give the length back.
    float walked = 0;
    Vector3 previous = path->PointAtDistance(0);
    for (int i = 1; i <= 2000; ++i) {
        const Vector3 p = path->PointAtDistance(length * static_cast<float>(i) / 2000);
        walked += glm::length(p - previous);
        previous = p;
    }
    EXPECT_NEAR(walked, length, 1e-3f * length);
}

TEST_F(CurvePathTest, AClosedPathWrapsBothWaysAndPassesThroughItsPoints) {
    const std::vector<Vector3> points{{0, 0, 0}, {4, 1, 0}, {5, 5, 0}, {-1, 4, 0}};
    CurvePath* path = MakePath(points, true);
    const float length = path->Length();
    ASSERT_GT(length, 12.0f);
    ExpectNear(path->PointAtDistance(0), points[0], 1e-4f, "start", 0);
    ExpectNear(path->PointAtDistance(length), points[0], 1e-3f, "end", length);
    for (float d : {0.3f, 2.0f, 7.7f, length - 0.1f}) {
        ExpectNear(path->PointAtDistance(d + length), path->PointAtDistance(d), 1e-3f, "one lap on", d);
        ExpectNear(path->PointAtDistance(d - 3 * length), path->PointAtDistance(d), 2e-3f, "laps back", d);
    }
    ExpectNear(path->PointAtDistance(-0.5f), path->PointAtDistance(length - 0.5f), 1e-3f, "before start",
               -0.5f);
    // The closing span runs smoothly back to the start: no jump between the last sample and the first.
    ExpectNear(path->PointAtDistance(length - 0.01f), path->PointAtDistance(0), 0.011f, "closing", length);
    // Every control point lies on the curve.
    for (const Vector3& p : points) {
        float best = 1e9f;
        for (int i = 0; i < 4000; ++i)
            best =
                std::min(best, glm::length(path->PointAtDistance(length * static_cast<float>(i) / 4000) - p));
        EXPECT_LT(best, 0.01f);
    }
}

TEST_F(CurvePathTest, FollowsItsObjectAndItsChildPoints) {
    GameObject* go = GameObject::Create("Path");
    auto* path = go->AddComponent<CurvePath>();
    path->SetClosed(false);
    std::vector<GameObject*> children;
    for (float x : {0.0f, 2.0f, 5.0f}) {
        GameObject* child = GameObject::Create("Point");
        child->transform()->SetParent(go->transform(), false);
        child->transform()->SetLocalPosition({x, 0, 0});
        children.push_back(child);
    }
    // Children win over the list of local points.
    path->SetPoints({{0, 0, 0}, {0, 100, 0}});
    EXPECT_NEAR(path->Length(), 5, 1e-3f);

    go->transform()->SetPosition({10, 3, 0});
    ExpectNear(path->PointAtDistance(1), {11, 3, 0}, 1e-3f, "moved", 1);
    go->transform()->SetLocalScale({2, 2, 2});
    EXPECT_NEAR(path->Length(), 10, 2e-3f);
    go->transform()->SetEulerAngles({0, 0, 90});
    ExpectNear(path->PointAtDistance(4), {10, 7, 0}, 2e-3f, "turned", 4);

    // Moving one child point reshapes the curve at once.
    children[2]->transform()->SetLocalPosition({9, 0, 0});
    EXPECT_NEAR(path->Length(), 18, 4e-3f);
}

TEST_F(CurvePathTest, LocalPointsFollowTheObject) {
    CurvePath* path = MakePath({{0, 0, 0}, {3, 0, 0}}, false);
    path->transform()->SetPosition({0, 0, 5});
    ExpectNear(path->PointAtDistance(1), {1, 0, 5}, 1e-3f, "moved", 1);
    path->SetPoints({{0, 0, 0}, {0, 6, 0}});
    EXPECT_NEAR(path->Length(), 6, 1e-3f);
}

TEST_F(CurvePathTest, DegeneratePointListsStayFinite) {
    CurvePath* none = MakePath({}, true);
    none->transform()->SetPosition({1, 2, 3});
    EXPECT_EQ(none->Length(), 0);
    ExpectNear(none->PointAtDistance(5), {1, 2, 3}, 1e-6f, "no points", 5);

    CurvePath* lone = MakePath({{2, 2, 0}, {2, 2, 0}}, true);
    EXPECT_EQ(lone->Length(), 0);
    ExpectNear(lone->PointAtDistance(-3), {2, 2, 0}, 1e-6f, "one point", -3);

    // Repeated points are one point: no zero knot spans and no NaN.
    CurvePath* repeated = MakePath({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 0, 0}}, true);
    const float length = repeated->Length();
    EXPECT_TRUE(std::isfinite(length));
    EXPECT_GT(length, 6.0f);
    for (float d = -1; d < 10; d += 0.37f) {
        const Vector3 p = repeated->PointAtDistance(d);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << d;
    }
}

}  // namespace
