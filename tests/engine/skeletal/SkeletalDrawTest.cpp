// What a figure draws: the shapes' triangles cover exactly their areas, follow their bones, keep the
// slots' draw order and colours, and skip hidden slots; the world and interface figures place them and
// advance on game time without a window.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/content/EngineTypes.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/skeletal/SkeletalAnimationState.h"
#include "engine/skeletal/SkeletalFigure.h"
#include "engine/skeletal/SkeletalFigureData.h"
#include "engine/skeletal/SkeletalGraphic.h"
#include "engine/skeletal/SkeletalMesh.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "support/Fields.h"
#include "support/SkeletalSlide.h"

using namespace engine;

namespace {

constexpr float kPi = 3.14159265f;

SkeletalSlotData Slot(const std::string& name, const std::string& bone, const Color& color,
                      SkeletalShape shape) {
    SkeletalSlotData s;
    s.name = name;
    s.bone = bone;
    s.color = color;
    s.shape = std::move(shape);
    return s;
}

SkeletalShape Polygon(std::vector<Vector2> points) {
    SkeletalShape s;
    s.kind = SkeletalShapeKind::Polygon;
    s.points = std::move(points);
    return s;
}
SkeletalShape Circle(const Vector2& centre, float radius) {
    SkeletalShape s;
    s.kind = SkeletalShapeKind::Circle;
    s.center = centre;
    s.radius = radius;
    return s;
}
// The size is the full width and height about the centre, so {1, 1} at {0, 0} reaches from -0.5 to
// 0.5 on both axes. A corner of 0 gives a plain rectangle.
SkeletalShape RoundedRect(const Vector2& centre, const Vector2& size, float corner) {
    SkeletalShape s;
    s.kind = SkeletalShapeKind::RoundedRect;
    s.center = centre;
    s.size = size;
    s.cornerRadius = corner;
    return s;
}

// Adds half the absolute cross product of two edges for each vertex triple. The absolute value
// makes the winding irrelevant, and overlapping triangles count twice, so a bad cut of a concave
// shape shows as too much area. For (0, 0), (2, 0), (0, 1) it gives |2 * 1 - 0 * 0| * 0.5 = 1.
float Area(const std::vector<SkeletalVertex>& v, size_t from, size_t to) {
    float area = 0;
    for (size_t i = from; i + 2 < to + 1 && i + 2 < v.size(); i += 3) {
        const Vector2 a = v[i + 1].position - v[i].position, b = v[i + 2].position - v[i].position;
        area += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

// The only bone lies at the origin with scale 1, so the shape's own coordinates are also the
// figure's and the measured area needs no correction.
std::shared_ptr<SkeletalFigureData> OneSlotFigure(SkeletalShape shape) {
    auto f = std::make_shared<SkeletalFigureData>();
    f->bones = {{"root", "", {0, 0}, 0, {1, 1}}};
    f->slots = {Slot("s", "root", Color::White(), std::move(shape))};
    return f;
}

using support::SetField;

}  // namespace

// Each shape's triangles add up to its area (curves as short segments, so within a percent), a
// concave polygon included.
TEST(SkeletalMesh, ShapesCoverTheirAreas) {
    // The circle should cover 3.1416 * 0.25, about 0.785. Rounding takes (4 - pi) * 0.04, about
    // 0.034, off the 2 by 1 rectangle and leaves about 1.966. The L is a 2 by 1 block plus a 1 by
    // 1 block, so 3.
    const float r = 0.5f, corner = 0.2f;
    const struct {
        const char* what;
        SkeletalShape shape;
        float area;
    } cases[] = {
        {"circle", Circle({3, -1}, r), kPi * r * r},
        {"rounded rectangle", RoundedRect({0, 0}, {2, 1}, corner), 2.0f * 1.0f - (4 - kPi) * corner * corner},
        {"sharp rectangle", RoundedRect({0, 0}, {2, 1}, 0), 2.0f},
        {"L-shaped polygon", Polygon({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}), 3.0f},
    };
    for (const auto& c : cases) {
        SkeletalAnimationState state(OneSlotFigure(c.shape));
        std::vector<SkeletalVertex> out;
        BuildSkeletalTriangles(state, Color::White(), out);
        ASSERT_EQ(out.size() % 3, 0u) << c.what;
        ASSERT_FALSE(out.empty()) << c.what;
        // The tolerance is relative: about 0.02 for the rounded rectangle, less than the 0.034 its
        // corners remove, so square corners drawn by mistake would still fail.
        EXPECT_NEAR(Area(out, 0, out.size()), c.area, c.area * 0.01f) << c.what;
    }
}

// Slots draw in list order with their (tinted) colours; a hidden or fully transparent slot draws
// nothing; shapes move with their bones.
TEST(SkeletalMesh, SlotsDrawInOrderOnTheirBonesAndHiddenOnesAreSkipped) {
    auto f = std::make_shared<SkeletalFigureData>();
    f->bones = {{"root", "", {0, 0}, 0, {1, 1}}, {"moved", "root", {5, 0}, 0, {2, 2}}};
    f->slots = {Slot("back", "root", Color(1, 0, 0, 1), RoundedRect({0, 0}, {1, 1}, 0)),
                Slot("front", "moved", Color(0, 1, 0, 1), RoundedRect({0, 0}, {1, 1}, 0)),
                Slot("hidden", "root", Color(0, 0, 1, 1), Circle({0, 0}, 1)),
                Slot("clear", "root", Color(0, 0, 1, 0), Circle({0, 0}, 1))};
    // This slot is opaque, so only the flag can keep it out, while the clear slot is left visible
    // and has only its zero alpha to keep it out. Each rule is thus tested alone.
    f->slots[2].visible = false;
    SkeletalAnimationState state(f);
    std::vector<SkeletalVertex> out;
    BuildSkeletalTriangles(state, Color(1, 1, 1, 0.5f), out);
    // Each sharp rectangle is two triangles of three vertices. A wrong count must end the test
    // here because the loops below index up to 11.
    ASSERT_EQ(out.size(), 12u) << "two quads, nothing of the hidden and clear slots";
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(out[i].color, Color(1, 0, 0, 0.5f));
    for (size_t i = 6; i < 12; ++i) {
        EXPECT_EQ(out[i].color, Color(0, 1, 0, 0.5f));
        // The bone at (5, 0) scaled 2: the unit square spans [4, 6] x [-1, 1].
        EXPECT_NEAR(std::fabs(out[i].position.x - 5), 1.0f, 1e-5f);
        EXPECT_NEAR(std::fabs(out[i].position.y), 1.0f, 1e-5f);
    }
}

class SkeletalFigureComponentTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterEngineTypes(TypeRegistry::Instance()); }

    static Asset<SkeletalFigureData> Figure() {
        auto f = std::make_shared<SkeletalFigureData>();
        f->bones = {{"root", "", {0, 0}, 0, {1, 1}}};
        f->slots = {Slot("square", "root", Color::White(), RoundedRect({0, 0}, {1, 1}, 0))};
        f->animations = {support::SlideAnimation()};
        return Asset<SkeletalFigureData>(f, "figures/Test.json");
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    Runtime runtime;
};

// The starting animation plays by itself on game time (no window needed), stops with the time scale
// at 0 unless the figure runs on real time, and the triangles land where the object's transform puts
// them.
TEST_F(SkeletalFigureComponentTest, WorldFigureAdvancesOnGameTimeAndDrawsInItsTransform) {
    for (bool unscaled : {false, true}) {
        GameObject* go = GameObject::Create("Figure");
        go->transform()->SetPosition({1, 2, 3});
        go->transform()->SetLocalScale({2, 2, 2});
        SkeletalFigure* figure;
        {
            // The fields are set while the batch is open. Once it has closed, the figure must
            // already be playing the chosen animation, before the first tick.
            Runtime::AwakeBatch batch;
            figure = go->AddComponent<SkeletalFigure>();
            figure->SetFigure(Figure());
            SetField(figure, "_animation", std::string("Slide"));
            SetField(figure, "_unscaledTime", unscaled);
        }
        ASSERT_EQ(figure->AnimationState().AnimationName(), "Slide");
        for (int i = 0; i < 60; ++i)
            runtime.Tick(kFrame);
        EXPECT_NEAR(figure->AnimationState().TrackTime(), 1.0f, 1e-3f);

        // 30 ticks with the scale at 0 add no game time but 0.5 s of real time, so the scaled
        // figure stays at 1.0 and the unscaled one reaches 1.5.
        Time::SetTimeScale(0);
        for (int i = 0; i < 30; ++i)
            runtime.Tick(kFrame);
        // Put back before the checks because the scale is shared state and the next pass needs
        // normal time.
        Time::SetTimeScale(1);
        EXPECT_NEAR(figure->AnimationState().TrackTime(), unscaled ? 1.5f : 1.0f, 1e-3f)
            << (unscaled ? "real time runs through a pause" : "a pause stops the figure");

        std::vector<WorldTriangleVertex> tris;
        figure->AppendWorldTriangles(tris);
        ASSERT_EQ(tris.size(), 6u);
        const float slid = figure->AnimationState().TrackTime();  // 1 unit per second
        for (const auto& v : tris) {
            // The square's centre is at 1 + 2 * slid and its half side is 0.5 * 2 = 1. At a track
            // time of 1.5 the centre is x = 4 and the corners are at 3 and 5.
            EXPECT_NEAR(std::fabs(v.position.x - (1 + 2 * slid)), 1.0f, 1e-3f);
            EXPECT_NEAR(std::fabs(v.position.y - 2), 1.0f, 1e-3f);
            EXPECT_NEAR(v.position.z, 3.0f, 1e-5f);
        }
        GameObject::DestroyImmediate(go);
    }
}

// On a canvas the figure's origin is the centre of its rectangle and figure units are scaled.
TEST_F(SkeletalFigureComponentTest, InterfaceFigureSitsAtItsRectCentreInCanvasUnits) {
    GameObject* go = GameObject::Create("Pointer");
    auto* rt = go->AddComponent<RectTransform>();
    // A corner pivot keeps the pivot and the rectangle's centre apart, so a figure placed at the
    // pivot would fail.
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({200, 100});
    auto* graphic = go->AddComponent<SkeletalGraphic>();
    graphic->SetFigure(Figure());
    // At 40 canvas units per figure unit, the square's half side of 0.5 becomes the 20 checked
    // below.
    graphic->SetUnitsPerFigureUnit(40);
    EXPECT_FALSE(graphic->RaycastTarget()) << "a figure must not swallow touches";
    std::vector<UiTriangleVertex> tris;
    graphic->AppendTriangles(tris);
    ASSERT_EQ(tris.size(), 6u);
    const Vector2 centre = rt->Rect().Center();
    for (const auto& v : tris) {
        EXPECT_NEAR(std::fabs(v.position.x - centre.x), 20.0f, 1e-3f);
        EXPECT_NEAR(std::fabs(v.position.y - centre.y), 20.0f, 1e-3f);
    }
    graphic->AnimationState().SetAnimation("Slide", false);
    // Sets the time directly, so no runtime tick is needed. Two seconds at 1 unit per second are 2
    // figure units, or 2 * 40 = 80 canvas units.
    graphic->AnimationState().SetTrackTime(2);
    // Triangles are appended, so the earlier ones would remain at the unmoved centre and fail the
    // next loop.
    tris.clear();
    graphic->AppendTriangles(tris);
    for (const auto& v : tris)
        EXPECT_NEAR(std::fabs(v.position.x - (centre.x + 80)), 20.0f, 1e-3f);
}
