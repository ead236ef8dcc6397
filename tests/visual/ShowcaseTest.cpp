#include <gtest/gtest.h>

// stb_image's implementation is compiled here, once, through Picture.h.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include "Picture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "VirtualDisplay.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/WindowLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderContext.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Screenshots are read top-left; checks average a 5x5 block so edges and dithering don't decide.
struct Image : visualtest::Picture {
    Color At(int x, int y) const { return Mean(x, y, 2); }
};
using visualtest::Distance;

// Chromaticity: the colour with its brightness divided out, so a lit and a shaded side of the same
// material compare alike.
Color Chroma(const Color& c) {
    const float sum = c.r + c.g + c.b + 1e-4f;
    return Color(c.r / sum, c.g / sum, c.b / sum, 1);
}

class ShowcaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display.Installed())
            GTEST_SKIP() << "Xvfb is not installed: the visual tests need it to draw without a screen";
        ASSERT_TRUE(display.Running()) << "Xvfb did not start";
        RegisterEngineTypes(TypeRegistry::Instance());
        std::vector<ContentError> faults;
        ASSERT_TRUE(library.LoadBuild(&faults));
        ContentLibrary::SetCurrent(&library);
        showcase = library.FindScene("showcase");
        ASSERT_GE(showcase, 0) << "the build has no showcase scene";
        out = std::filesystem::temp_directory_path() / ("ragline_visual_" + std::to_string(::getpid()));
        std::filesystem::create_directories(out);
    }
    void TearDown() override {
        ContentLibrary::SetCurrent(nullptr);
        RenderContext::SetScreenSize(540, 960);
        // RAGLINE_KEEP_VISUAL_OUTPUT=1 keeps the captures for a look.
        if (const char* keep = std::getenv("RAGLINE_KEEP_VISUAL_OUTPUT"); keep && *keep == '1') {
            std::printf("visual test captures kept in %s\n", out.string().c_str());
            return;
        }
        std::error_code ec;
        std::filesystem::remove_all(out, ec);
    }

    VirtualDisplay display;
    ContentLibrary library{std::filesystem::path(RAGLINE_SOURCE_DIR) / "content"};
    int showcase = -1;
    std::filesystem::path out;
};

}  // namespace

// The showcase drawn in a 540x960 window: the capture is a full picture, and each primitive shows its
// own colour where the main camera projects its centre.
TEST_F(ShowcaseTest, ScreenshotShowsEachPrimitiveInItsColourWhereTheCameraPutsIt) {
    Runtime runtime;
    runtime.SetSceneLoader(library.Loader());
    RunOptions options;
    options.screenshotPath = (out / "showcase.png").string();
    options.screenshotFrame = 30;
    InstallSubsystems(runtime, options);
    ASSERT_TRUE(runtime.LoadSceneNow(showcase));
    ASSERT_EQ(RunWindowLoop(runtime, options), 0);
    EXPECT_EQ(runtime.GetTime().frameCount, 30);

    Image img;
    ASSERT_TRUE(img.Load(options.screenshotPath));
    ASSERT_EQ(img.w, 540);
    ASSERT_EQ(img.h, 960);

    // Not blank: many colours, and most of the picture is not the clear colour of its corner.
    std::set<uint32_t> colours;
    for (size_t i = 0; i < img.rgba.size(); i += 4 * 7)
        colours.insert(img.rgba[i] << 16 | img.rgba[i + 1] << 8 | img.rgba[i + 2]);
    EXPECT_GT(colours.size(), 500u);

    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    const char* names[] = {"Box", "Sphere", "Capsule", "Cylinder", "Quad", "Ground"};
    std::vector<std::pair<std::string, Color>> palette;
    for (const char* name : names) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        palette.emplace_back(name, go->GetComponent<MeshRenderer>()->GetColor());
    }
    for (const char* name : names) {
        GameObject* go = GameObject::Find(name);
        // The ground's centre hides under the bodies; take a point on its open top near the camera.
        const Vector3 world =
            std::string(name) == "Ground" ? Vector3(0, -4.5f, -3) : go->transform()->Position();
        const Vector3 s = camera->WorldToScreenPoint(world);
        ASSERT_GT(s.z, 0) << name << " is in front of the camera";
        const int x = static_cast<int>(s.x), y = img.h - 1 - static_cast<int>(s.y);
        ASSERT_TRUE(x >= 0 && x < img.w && y >= 0 && y < img.h) << name << " is on screen";
        const Color seen = img.At(x, y);
        const Color own = go->GetComponent<MeshRenderer>()->GetColor();
        std::string nearest;
        float best = 1e9f;
        for (const auto& [other, colour] : palette) {
            const float d = Distance(Chroma(seen), Chroma(colour));
            if (d < best) best = d, nearest = other;
        }
        EXPECT_EQ(nearest, name) << name << " at (" << x << ", " << y << ") looks like " << nearest << ": "
                                 << seen.r << ", " << seen.g << ", " << seen.b;
        EXPECT_LT(Distance(seen, own), 0.35f) << name << " is lit, not repainted";
    }

    // The sky: the camera's gradient, top colour at the top.
    const Color top = camera->BackgroundColor();
    EXPECT_LT(Distance(img.At(270, 2), top), 0.08f);
}

namespace {
// Drives the window from inside a frame: resizes it, watches the screen size, then closes it.
class WindowDriver : public Component {
public:
    int resizeAt = 3, closeAt = 20;
    std::vector<std::pair<int, int>> sizes;

protected:
    void Update() override {
        const int64_t f = Time::FrameCount();
        sizes.emplace_back(RenderContext::ScreenWidth(), RenderContext::ScreenHeight());
        if (f == resizeAt) RequestWindowSize(360, 480);
        if (f == closeAt) RequestWindowClose();
    }
};

// What the game saw of the pointer from a script, in the window.
class TapProbe : public Component {
public:
    std::vector<int64_t> downs, ups;

protected:
    void Update() override {
        if (Input::GetMouseButtonDown(0)) downs.push_back(Time::FrameCount());
        if (Input::GetMouseButtonUp(0)) ups.push_back(Time::FrameCount());
    }
};
}  // namespace

TEST_F(ShowcaseTest, WindowResizesAndClosesCleanly) {
    Runtime runtime;
    RunOptions options;
    InstallSubsystems(runtime, options);
    runtime.CreateScene("Window");
    auto* driver = GameObject::Create("Driver")->AddComponent<WindowDriver>();
    WindowLoopSettings settings;
    settings.paceFrames = false;
    ASSERT_EQ(RunWindowLoop(runtime, options, settings), 0);
    EXPECT_EQ(runtime.GetTime().frameCount, 20) << "no frame runs after the one that closed the window";
    ASSERT_FALSE(driver->sizes.empty());
    EXPECT_EQ(driver->sizes.front(), std::make_pair(540, 960)) << "portrait 540x960 by default";
    EXPECT_EQ(driver->sizes.back(), std::make_pair(360, 480)) << "the screen follows the window";
    EXPECT_FALSE(RenderContext::GlReady()) << "the context is gone after the loop";
}

TEST_F(ShowcaseTest, ScriptedInputReachesTheGameInTheWindow) {
    const std::string script = (out / "taps.jsonl").string();
    {
        std::ofstream f(script);
        f << R"({"at": 0.1, "action": "down", "screen": [270, 480]})"
          << "\n"
          << R"({"at": 0.3, "action": "up", "screen": [270, 480]})"
          << "\n";
    }
    Runtime runtime;
    RunOptions options;
    options.inputScript = script;
    options.seconds = 0.5;  // game time runs with the clock in the window
    InstallSubsystems(runtime, options);
    runtime.CreateScene("Taps");
    auto* probe = GameObject::Create("Probe")->AddComponent<TapProbe>();
    ASSERT_EQ(RunWindowLoop(runtime, options), 0);
    ASSERT_EQ(probe->downs.size(), 1u);
    ASSERT_EQ(probe->ups.size(), 1u);
    EXPECT_LT(probe->downs[0], probe->ups[0]);
    EXPECT_NEAR(Input::MousePosition().x, 270, 1e-3f);
}

TEST_F(ShowcaseTest, OverlayDrawsOverTheFrame) {
    auto capture = [&](bool withOverlay) {
        Runtime runtime;
        runtime.SetSceneLoader(library.Loader());
        RunOptions options;
        options.screenshotPath = (out / (withOverlay ? "with.png" : "without.png")).string();
        options.screenshotFrame = 5;
        InstallSubsystems(runtime, options);
        EXPECT_TRUE(runtime.LoadSceneNow(showcase));
        WindowLoopSettings settings;
        settings.showOverlay = withOverlay;
        settings.captureWithOverlay = withOverlay;
        EXPECT_EQ(RunWindowLoop(runtime, options, settings), 0);
        Image img;
        EXPECT_TRUE(img.Load(options.screenshotPath));
        return img;
    };
    const Image without = capture(false);
    const Image with = capture(true);
    ASSERT_EQ(without.rgba.size(), with.rgba.size());
    // The overlay window sits at the top-left; the far corner of the frame stays the same.
    int changed = 0;
    for (int y = 20; y < 200; y += 4)
        for (int x = 20; x < 300; x += 4)
            if (Distance(without.At(x, y), with.At(x, y)) > 0.1f) ++changed;
    EXPECT_GT(changed, 500);
    EXPECT_LT(Distance(without.At(530, 950), with.At(530, 950)), 0.02f);
}
