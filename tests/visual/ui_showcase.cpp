#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "Picture.h"
#include "VirtualDisplay.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/WindowLoop.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Interface positions are measured from the bottom of the screen.
struct Picture : visualtest::Picture {
    Color At(int x, int yUp) const { return Pixel(x, h - 1 - yUp); }
};
using visualtest::Distance;

// An element's box on the screen (pixels, origin lower-left).
UiRect ScreenBox(const char* name) {
    GameObject* go = GameObject::Find(name);
    if (!go || !go->GetComponent<RectTransform>()) return {};
    const auto c = go->GetComponent<RectTransform>()->WorldCorners();
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::fabs(c[2].x - c[0].x),
            std::fabs(c[2].y - c[0].y)};
}

struct Ink {
    int count = 0;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
};
// Pixels within `tolerance` of `colour` inside `area`.
Ink FindInk(const Picture& pic, const UiRect& area, const Color& colour, float tolerance) {
    Ink ink;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x)
            if (Distance(pic.At(x, y), colour) < tolerance) {
                ++ink.count;
                ink.minX = std::min(ink.minX, float(x)), ink.maxX = std::max(ink.maxX, float(x));
                ink.minY = std::min(ink.minY, float(y)), ink.maxY = std::max(ink.maxY, float(y));
            }
    return ink;
}

UiRect Grow(const UiRect& r, float f) {
    return {r.x - r.width * f, r.y - r.height * f, r.width * (1 + 2 * f), r.height * (1 + 2 * f)};
}

}  // namespace

// The interface showcase drawn in a 540x960 window: the panel (shown by its animator's "Show"),
// its texts and the filled bar are on the picture where the layout puts them.
TEST(UiShowcaseVisual, PanelTextsAndBarAreDrawnWhereTheLayoutPutsThem) {
    VirtualDisplay display;
    if (!display.Installed()) GTEST_SKIP() << "Xvfb is not installed: the visual tests need it to draw";
    ASSERT_TRUE(display.Running()) << "Xvfb did not start";
    RegisterEngineTypes(TypeRegistry::Instance());
    ContentLibrary library{std::filesystem::path(RAGLINE_SOURCE_DIR) / "content"};
    ASSERT_TRUE(library.LoadBuild());
    ContentLibrary::SetCurrent(&library);
    int index = -1;
    for (size_t i = 0; i < library.Scenes().size(); ++i)
        if (library.Scenes()[i].name == "UiShowcase") index = static_cast<int>(i);
    ASSERT_GE(index, 0) << "the build has no UiShowcase scene";
    EXPECT_EQ(library.Scenes()[static_cast<size_t>(index)].kind, "showcase");

    const auto out =
        std::filesystem::temp_directory_path() / ("ragline_ui_visual_" + std::to_string(::getpid()));
    std::filesystem::create_directories(out);
    Runtime runtime;
    runtime.SetSceneLoader(library.Loader());
    RunOptions options;
    options.screenshotPath = (out / "ui_showcase.png").string();
    options.screenshotFrame = 75;  // paced at 60 a second: the panel's show animation is over
    InstallSubsystems(runtime, options);
    ASSERT_TRUE(runtime.LoadSceneNow(index));
    ASSERT_EQ(RunWindowLoop(runtime, options), 0);

    Picture pic;
    ASSERT_TRUE(pic.Load(options.screenshotPath));
    ASSERT_EQ(pic.w, 540);
    ASSERT_EQ(pic.h, 960);

    // Not blank: a full picture with many colours.
    std::set<uint32_t> colours;
    for (size_t i = 0; i < pic.rgba.size(); i += 4 * 5)
        colours.insert(pic.rgba[i] << 16 | pic.rgba[i + 1] << 8 | pic.rgba[i + 2]);
    EXPECT_GT(colours.size(), 300u);

    // The panel is shown: its group is opaque and its white body is on screen left of the star.
    GameObject* panel = GameObject::Find("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_NEAR(panel->GetComponent<CanvasGroup>()->Alpha(), 1, 1e-3f);
    const UiRect body = ScreenBox("Panel"), star = ScreenBox("Star");
    ASSERT_GT(body.width, 300);
    const Color bodyColour = pic.At(static_cast<int>(body.x + 24), static_cast<int>(star.Center().y));
    EXPECT_LT(Distance(bodyColour, Color::White()), 0.06f);

    // Each text's ink is inside its box, centred as aligned, and missing from the space beside it.
    // White labels on coloured plates are searched inside their plate only (the panel around is white too).
    struct TextCase {
        const char* name;
        float tolerance, grow;
    };
    for (const TextCase& c :
         {TextCase{"Panel Title", 0.2f, -0.06f}, TextCase{"Panel Text", 0.25f, 0.25f},
          TextCase{"Progress Text", 0.25f, 0.25f}, TextCase{"Claim Button Label", 0.15f, -0.06f},
          TextCase{"Title", 0.15f, 0.25f}}) {
        GameObject* go = GameObject::Find(c.name);
        ASSERT_NE(go, nullptr) << c.name;
        const Color colour = go->GetComponent<Text>()->GetColor();
        const UiRect box = ScreenBox(c.name);
        const Ink ink = FindInk(pic, Grow(box, c.grow), colour, c.tolerance);
        EXPECT_GT(ink.count, 40) << c.name << " has no text pixels in its box";
        if (ink.count == 0) continue;
        const float inkCentreX = (ink.minX + ink.maxX) / 2, inkCentreY = (ink.minY + ink.maxY) / 2;
        EXPECT_NEAR(inkCentreX, box.Center().x, box.width * 0.1f) << c.name;
        EXPECT_NEAR(inkCentreY, box.Center().y, std::max(6.0f, box.height * 0.2f)) << c.name;
        EXPECT_GE(ink.minX, box.x - 2) << c.name;
        EXPECT_LE(ink.maxX, box.x + box.width + 2) << c.name;
        EXPECT_GT(ink.maxX - ink.minX, 20) << c.name;
    }
    // The white body between the header and the star has no text ink of the body text's colour.
    const UiRect header = ScreenBox("Panel Header");
    const UiRect gap{body.x + 10, star.y + star.height * 0.2f, star.x - body.x - 20,
                     header.y - star.y - star.height * 0.2f - 4};
    ASSERT_GT(gap.width, 10);
    EXPECT_EQ(
        FindInk(pic, gap, GameObject::Find("Panel Text")->GetComponent<Text>()->GetColor(), 0.25f).count, 0);

    // The bar: filled green from its left end, its unfilled track at the right end.
    const UiRect bar = ScreenBox("Progress Bar");
    GameObject* fill = GameObject::Find("Progress Fill");
    ASSERT_NE(fill, nullptr);
    const float amount = fill->GetComponent<Image>()->FillAmount();
    EXPECT_GT(amount, 0.25f);
    EXPECT_LT(amount, 0.95f);
    const int midY = static_cast<int>(bar.Center().y);
    const Color left = pic.At(static_cast<int>(bar.x + bar.width * 0.08f), midY);
    EXPECT_GT(left.g, left.r + 0.25f)
        << "left end of the bar is not green: " << left.r << ", " << left.g << ", " << left.b;
    const Color right = pic.At(static_cast<int>(bar.x + bar.width * 0.97f), midY);
    EXPECT_LT(Distance(right, GameObject::Find("Progress Bar")->GetComponent<Image>()->GetColor()), 0.08f);

    ContentLibrary::SetCurrent(nullptr);
    RenderContext::SetScreenSize(540, 960);
    if (const char* keep = std::getenv("RAGLINE_KEEP_VISUAL_OUTPUT"); keep && *keep == '1') return;
    std::error_code ec;
    std::filesystem::remove_all(out, ec);
}
