// Skeletal figures in a real window: a world figure draws its shapes where the camera projects them
// (moved by its animation, hidden behind a nearer box) and an interface figure draws on its canvas.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Picture.h"
#include "VirtualDisplay.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/WindowLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderContext.h"
#include "engine/skeletal/SkeletalFigure.h"
#include "engine/skeletal/SkeletalFigureData.h"
#include "engine/skeletal/SkeletalGraphic.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/Fields.h"
#include "support/SkeletalSlide.h"

using namespace engine;

namespace {

using visualtest::Distance;

// The checks tell shapes apart by colour alone, so these must stay far apart in RGB. The closest
// pair is kHidden and kSky, about 0.74 apart, against match limits of 0.08 and 0.1. A new colour
// needs a similar margin.
const Color kSky(0.20f, 0.22f, 0.30f, 1);
const Color kDisc(0.95f, 0.10f, 0.80f, 1);
const Color kHidden(0.10f, 0.95f, 0.20f, 1);
const Color kPanel(0.10f, 0.80f, 0.95f, 1);
const Color kBox(0.95f, 0.75f, 0.10f, 1);

// Fills in the measurements for both shapes whatever the kind, so one helper serves discs and
// panels. The sample points further down are worked out from radius 1.0 and size 2.0 x 1.2, and
// must move if these change. The bone name has to match the single "root" bone that both figures
// define.
SkeletalSlotData Slot(const std::string& name, const Color& color, SkeletalShapeKind kind,
                      bool visible = true) {
    SkeletalSlotData s;
    s.name = name;
    s.bone = "root";
    s.color = color;
    s.visible = visible;
    s.shape.kind = kind;
    s.shape.radius = 1.0f;
    s.shape.size = {2.0f, 1.2f};
    s.shape.cornerRadius = 0.3f;
    return s;
}

// A disc (with a hidden disc under it) that slides 1 unit to the right per second.
Asset<SkeletalFigureData> DiscFigure() {
    auto f = std::make_shared<SkeletalFigureData>();
    f->bones = {{"root", "", {0, 0}, 0, {1, 1}}};
    f->slots = {Slot("disc", kDisc, SkeletalShapeKind::Circle),
                Slot("ghost", kHidden, SkeletalShapeKind::Circle, false)};
    f->animations = {support::SlideAnimation()};
    return Asset<SkeletalFigureData>(f, "figures/Disc.json");
}

// One rounded rectangle and no animation, so its place on screen depends only on the canvas layout
// and the figure's scale.
Asset<SkeletalFigureData> PanelFigure() {
    auto f = std::make_shared<SkeletalFigureData>();
    f->bones = {{"root", "", {0, 0}, 0, {1, 1}}};
    f->slots = {Slot("panel", kPanel, SkeletalShapeKind::RoundedRect)};
    return Asset<SkeletalFigureData>(f, "figures/Panel.json");
}

using support::SetField;

}  // namespace

TEST(SkeletalFigureVisual, WorldAndInterfaceFiguresDrawTheirShapes) {
    // Declared before the runtime because its constructor sets DISPLAY, which the window needs.
    // Being destroyed last, it also outlives the runtime.
    VirtualDisplay display;
    if (!display.Installed()) GTEST_SKIP() << "Xvfb is not installed: the visual tests need it to draw";
    ASSERT_TRUE(display.Running()) << "Xvfb did not start";
    RegisterEngineTypes(TypeRegistry::Instance());
    // The process id keeps test processes running at the same time from overwriting each other's
    // capture.
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("ragline_skeletal_" + std::to_string(::getpid()) + ".png");

    Runtime runtime;
    RunOptions options;
    options.screenshotPath = out.string();
    options.screenshotFrame = 60;  // one second in
    InstallSubsystems(runtime, options);
    runtime.CreateScene("Figures", 0, "showcase");

    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->SetFieldOfView(50);
    camera->SetBackgroundColor(kSky);

    // The disc starts at x = -2 and is at x = -1 when the picture is taken.
    GameObject* discObject = GameObject::Create("Disc");
    discObject->transform()->SetPosition({-2, 1.5f, 0});
    SkeletalFigure* disc;
    {
        // The batch lives only for this block, so the figure and its animation name are both set
        // by the time it ends.
        Runtime::AwakeBatch batch;
        disc = discObject->AddComponent<SkeletalFigure>();
        disc->SetFigure(DiscFigure());
        SetField(disc, "_animation", std::string("Slide"));
    }
    // A second disc behind an opaque box nearer the camera.
    GameObject* coveredObject = GameObject::Create("Covered disc");
    coveredObject->transform()->SetPosition({1.5f, -2.5f, 0});
    // No animation is set on this one, so the checks expect it still at x = 1.5.
    coveredObject->AddComponent<SkeletalFigure>()->SetFigure(DiscFigure());
    GameObject* box = GameObject::Create("Box");
    // The camera is 10 units from the disc's plane and 8 from the box, so the box's centre
    // projects onto that plane at 1.2 * 10 / 8 = 1.5 and -2.0 * 10 / 8 = -2.5, the disc's centre.
    // Moving the camera, box or disc means working this out again.
    box->transform()->SetPosition({1.2f, -2.0f, -2});  // on the line from the camera to the disc
    box->transform()->SetLocalScale({1.2f, 1.2f, 0.2f});
    auto* mesh = box->AddComponent<MeshRenderer>();
    // Unlit, so the picture can be compared with kBox directly, without shading to allow for.
    Material m;
    m.color = kBox;
    m.unlit = true;
    mesh->SetMaterial(m);

    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    GameObject* pointer = GameObject::Create("Pointer");
    pointer->transform()->SetParent(canvasObject->transform(), false);
    auto* rt = pointer->AddComponent<RectTransform>();
    rt->SetAnchoredPosition({-150, -300});
    // Deliberately larger than the 120 x 72 drawn shape: the figure's scale, not this rectangle,
    // sets the drawn size.
    rt->SetSizeDelta({200, 120});
    auto* panel = pointer->AddComponent<SkeletalGraphic>();
    panel->SetFigure(PanelFigure());
    panel->SetUnitsPerFigureUnit(60);  // 2 x 1.2 figure units: 120 x 72 pixels

    ASSERT_EQ(RunWindowLoop(runtime, options), 0);
    visualtest::Picture pic;
    ASSERT_TRUE(pic.Load(out.string()));
    // RAGLINE_KEEP_VISUAL_OUTPUT=1 keeps the capture for a look.
    if (const char* keep = std::getenv("RAGLINE_KEEP_VISUAL_OUTPUT"); !keep || *keep != '1')
        std::filesystem::remove(out);
    else
        std::printf("capture kept in %s\n", out.string().c_str());

    // Screen points count y from the bottom and picture rows from the top, hence the flip. The
    // camera can still be asked after the loop because the runtime is in scope.
    auto screen = [&](const Vector3& world) {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return std::pair<int, int>(static_cast<int>(s.x), pic.h - 1 - static_cast<int>(s.y));
    };
    auto colourAt = [&](const Vector3& world) {
        const auto [x, y] = screen(world);
        return pic.Mean(x, y, 2);
    };
    // The tolerance is a little over one frame at 60 a second. The positions sampled below hold
    // only if the track is at one second.
    EXPECT_NEAR(disc->AnimationState().TrackTime(), 1.0f, 0.02f);
    EXPECT_LT(Distance(colourAt({-1, 1.5f, 0}), kDisc), 0.08f) << "the disc where its animation moved it";
    // x = -2.7 lies inside the disc's starting span of -3 to -1 but outside its span of -2 to 0
    // after the slide, so sky here proves that it moved.
    EXPECT_LT(Distance(colourAt({-2.7f, 1.5f, 0}), kSky), 0.08f) << "nothing left where it started";
    EXPECT_LT(Distance(colourAt({-1, 1.5f + 0.8f, 0}), kDisc), 0.08f) << "inside its radius";
    EXPECT_LT(Distance(colourAt({-1, 1.5f + 1.25f, 0}), kSky), 0.08f) << "outside its radius";
    EXPECT_LT(Distance(colourAt({1.5f, -2.5f, 0}), kBox), 0.08f) << "the nearer box hides the figure";
    // 0.88 is still within the radius of 1.0, but past the box's projected edge.
    EXPECT_LT(Distance(colourAt({1.5f + 0.88f, -2.5f, 0}), kDisc), 0.08f) << "the rim shows around the box";

    // The interface figure: a 120 x 72 pixel rounded panel centred 150 px left of and 300 px below
    // the screen's centre.
    const int cx = pic.w / 2 - 150, cy = pic.h / 2 + 300;
    // Half the panel is 60 x 36 pixels, so 50 to the side is inside, while 70 to the side and 45
    // above are outside. Those two outer points still lie within the 200 x 120 rectangle, so they
    // would catch a shape stretched to fill it.
    EXPECT_LT(Distance(pic.Mean(cx, cy, 2), kPanel), 0.08f);
    EXPECT_LT(Distance(pic.Mean(cx + 50, cy, 1), kPanel), 0.08f);
    EXPECT_LT(Distance(pic.Mean(cx + 70, cy, 1), kSky), 0.08f);
    EXPECT_LT(Distance(pic.Mean(cx, cy - 45, 1), kSky), 0.08f);
    // The hidden slot never shows.
    int hidden = 0;
    // Adds one for each sampled pixel close to kHidden. A step of 3 saves time and cannot step
    // over a shape as large as a disc.
    for (int y = 0; y < pic.h; y += 3)
        for (int x = 0; x < pic.w; x += 3)
            hidden += Distance(pic.Pixel(x, y), kHidden) < 0.1f;
    EXPECT_EQ(hidden, 0);
}
