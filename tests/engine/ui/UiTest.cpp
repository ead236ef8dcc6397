/*
 * Checks layout, scaling, pointer input, scrolling, masking and text measuring by building small
 * canvas trees, ticking the runtime and reading back screen boxes, event logs or click counts. The
 * fixture supplies the runtime, a 1080 x 1920 screen and the builders. Pointer states go in
 * through the event system one at a time, with a tick after each, and come out at the handlers of
 * the element that was hit. Screen metrics are static state shared between tests, so the fixture
 * sets the size before a test and clears the notch after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenMetrics.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override { ScreenMetrics::SetSize(1080, 1920); }
    void TearDown() override { ScreenMetrics::SetNotch(0, 0); }

    // The match value picks the axis the scaler follows: 0 is the width, 1 the height, and values
    // between blend the two. On the fixture's 1080 x 1920 screen the scale is 1, so reference
    // units and pixels agree.
    GameObject* MakeCanvas(float match = 0) {
        GameObject* c = GameObject::Create("Canvas");
        c->AddComponent<RectTransform>();
        c->AddComponent<Canvas>();
        c->AddComponent<CanvasScaler>()->SetMatchWidthOrHeight(match);
        return c;
    }
    // Position and size are in reference units with y pointing up, as offsets from the anchors.
    // The Image is what makes the element a pointer target, so containers that just arrange
    // children pass false.
    RectTransform* MakeRect(GameObject* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                            Vector2 pivot, Vector2 pos, Vector2 size, bool image = true) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        if (image) go->AddComponent<Image>();
        return rt;
    }
    // Lower-left and upper-right screen corners of an element.
    static std::pair<Vector2, Vector2> ScreenBox(RectTransform* rt) {
        // Corners 0 and 2 are opposite ones, which is enough to describe a box that is not
        // rotated.
        auto c = rt->WorldCorners();
        return {{c[0].x, c[0].y}, {c[2].x, c[2].y}};
    }
    // The second flag is the held state. Pressing again at another point without a release in
    // between is therefore a move with the finger down, which is how the drag test drags.
    void Press(Vector2 p) { UiSystem::Get().Events().InjectPointer({true, true, p}); }
    void Release(Vector2 p) { UiSystem::Get().Events().InjectPointer({true, false, p}); }

    // The test framework builds a new fixture for each test, so every test starts with its own
    // runtime and none of the objects of the test before.
    Runtime rt;
};

struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, pos, size;
    // Expected box in reference units (1080 x 1920 canvas), lower-left and upper-right.
    Vector2 min, max;
};

TEST_F(UiFixture, LayoutPlacesElementsForAnchorsOnEveryScreen) {
    // The size is added to the span of the anchors, and the pivot is the point of the box that
    // lands on the anchor plus the position. For the top-left corner, the pivot (0, 1) lands at (0
    // + 20, 1920 - 30) = (20, 1890), so a 100 x 50 box runs from (20, 1840) to (120, 1890). For
    // the left column the anchors span the full height, so the height is 1920 - 200 = 1720,
    // centred on 960: 100 to 1820.
    const std::vector<LayoutCase> cases = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910}, {640, 1010}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {20, 1840}, {120, 1890}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {300, 80}, {770, 10}, {1070, 90}},
        {"stretched full screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {1080, 1920}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {20, 50}, {1060, 1870}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {0, 1770}, {1080, 1920}},
        {"left column", {0, 0}, {0, 1}, {0, 0.5f}, {30, 0}, {120, -200}, {30, 100}, {150, 1820}},
    };
    struct Screen {
        int w, h;
        float match;
    };
    // Same aspect scales uniformly; other aspects follow the matched axis.
    for (const Screen s :
         {Screen{1080, 1920, 0}, Screen{540, 960, 0}, Screen{720, 1280, 1}, Screen{1440, 2560, 0.5f}}) {
        ScreenMetrics::SetSize(s.w, s.h);
        GameObject* canvas = MakeCanvas(s.match);
        std::vector<RectTransform*> rects;
        for (const auto& c : cases)
            rects.push_back(MakeRect(canvas, c.name, c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size));
        rt.Tick(1.0f / 60);
        // The four screens are all 9:16, so the width and height ratios are equal and this one
        // scale holds for every match value used. At 540 x 960 it is 0.5, and the centre box
        // starts at x = 220.
        const float scale = s.w / 1080.0f;
        for (size_t i = 0; i < cases.size(); ++i) {
            auto [lo, hi] = ScreenBox(rects[i]);
            EXPECT_NEAR(lo.x, cases[i].min.x * scale, 0.05f) << cases[i].name << " on " << s.w << "x" << s.h;
            EXPECT_NEAR(lo.y, cases[i].min.y * scale, 0.05f) << cases[i].name << " on " << s.w << "x" << s.h;
            EXPECT_NEAR(hi.x, cases[i].max.x * scale, 0.05f) << cases[i].name << " on " << s.w << "x" << s.h;
            EXPECT_NEAR(hi.y, cases[i].max.y * scale, 0.05f) << cases[i].name << " on " << s.w << "x" << s.h;
        }
        // The canvas goes at once, so that the next screen size lays out its own canvas alone.
        Object::DestroyImmediate(canvas);
    }
}

TEST_F(UiFixture, ScalerMatchesWidthHeightOrABlend) {
    struct Case {
        int w, h;
        float match, expected;
    };
    // The scale is the width ratio to the power 1 - match times the height ratio to the power
    // match. At 1080 x 2400 matching the height, it is 2400 / 1920 = 1.25. At 2160 x 1920 the
    // ratios are 2 and 1, so half way gives the square root of 2, where a plain average would give
    // 1.5.
    const std::vector<Case> cases = {
        {1080, 1920, 0, 1},     {540, 960, 1, 0.5f},          {1080, 2400, 0, 1},
        {1080, 2400, 1, 1.25f}, {2160, 1920, 0.5f, 1.41421f},  // twice as wide, same height: half way in log
                                                               // space
    };
    for (const auto& c : cases) {
        GameObject* go = GameObject::Create("s");
        auto* s = go->AddComponent<CanvasScaler>();
        s->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(s->ScaleFactorFor(c.w, c.h), c.expected, 1e-4f)
            << c.w << "x" << c.h << " match " << c.match;
    }
}

TEST_F(UiFixture, MovesThroughTheTransformAreReadBackIntoTheAnchoredPosition) {
    GameObject* canvas = MakeCanvas();
    RectTransform* r =
        MakeRect(canvas, "moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 100});
    rt.Tick(1.0f / 60);
    Transform* t = r->transform();
    t->SetLocalPosition(t->LocalPosition() + Vector3(5, -4, 0));  // a tween or a press moving it
    // Read before the next tick on purpose: the move must show at once, as (10 + 5, 20 - 4).
    // Anchors and pivot are central here, so the local and the anchored position have the same
    // numbers.
    EXPECT_EQ(r->AnchoredPosition(), Vector2(15, 16));
    rt.Tick(1.0f / 60);  // the layout pass keeps the moved place
    EXPECT_NEAR(t->LocalPosition().x, 15, 1e-4f);
    r->SetAnchoredPosition({0, 0});
    // The other direction needs no tick either: setting the anchored position writes the local
    // position straight away.
    EXPECT_NEAR(t->LocalPosition().y, 0, 1e-4f);
}

TEST_F(UiFixture, SafeAreaFollowsTheSimulatedNotch) {
    ScreenMetrics::SetNotch(90, 30);
    const UiRect safe = ScreenMetrics::SafeArea();
    // The first inset comes off the top and the second off the bottom: the area starts at y = 30
    // and is 1920 - 90 - 30 = 1800 high.
    EXPECT_EQ(safe, (UiRect{0, 30, 1080, 1800}));
    ScreenMetrics::SetNotch(0, 0);
    EXPECT_EQ(ScreenMetrics::SafeArea(), (UiRect{0, 0, 1080, 1920}));
}

// Records the events each object gets.
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IPointerEnterHandler,
              public IPointerExitHandler {
public:
    // Borrowed from the test, which must keep the vector alive while events can still arrive.
    // Several probes may share one log, which then shows the order across objects. With no log
    // set, events are dropped.
    std::vector<std::string>* log = nullptr;
    // Copied out during the up event, since the handler gets the event data just by reference. It
    // holds the value from the latest up.
    bool lastEligible = false;
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData& e) override {
        lastEligible = e.eligibleForClick;
        Add("up");
    }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }

private:
    void Add(const std::string& what) {
        // An entry is the object's name, a space and the event, such as "card down". The tests
        // compare these strings, so object names matter.
        if (log) log->push_back(Name() + " " + what);
    }
};

TEST_F(UiFixture, TheTopMostTargetTakesThePress) {
    std::vector<std::string> log;
    GameObject* canvas = MakeCanvas();
    // A full-screen input panel under two overlapping buttons; the later sibling is drawn on top.
    RectTransform* panel = MakeRect(canvas, "panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    panel->GetComponent<Image>()->SetColor(Color::Clear());  // invisible, still a target
    RectTransform* a = MakeRect(canvas, "a", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    RectTransform* b = MakeRect(canvas, "b", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {400, 400});
    for (RectTransform* r : {panel, a, b})
        r->gameObject()->AddComponent<Probe>()->log = &log;
    // A decoration over everything that takes no hits.
    RectTransform* deco = MakeRect(canvas, "deco", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // As the last sibling this covers every point tested below, so without this flag it would take
    // all the presses.
    deco->GetComponent<Image>()->SetRaycastTarget(false);
    rt.Tick(1.0f / 60);

    struct Case {
        Vector2 point;
        const char* expected;
    };
    // Button a spans x from 340 to 740 and b from 440 to 840, both y from 760 to 1160. So x = 600
    // lies in both and goes to the later sibling b, 400 lies in a alone, and (100, 100) misses
    // both and falls to the panel.
    for (const Case& c : {Case{{600, 960}, "b"}, Case{{400, 960}, "a"}, Case{{100, 100}, "panel"}}) {
        log.clear();
        Press(c.point);
        rt.Tick(1.0f / 60);
        Release(c.point);
        rt.Tick(1.0f / 60);
        const std::string who = c.expected;
        // Enter and exit depend on where the pointer was in the case before, so just down and
        // click are kept. The exact comparison also proves that the elements underneath heard
        // nothing of the press.
        std::vector<std::string> pressed;
        for (const auto& l : log)
            if (l.find(" down") != std::string::npos || l.find(" click") != std::string::npos)
                pressed.push_back(l);
        EXPECT_EQ(pressed, (std::vector<std::string>{who + " down", who + " click"})) << who;
    }
}

TEST_F(UiFixture, CanvasGroupsLetClicksThroughOrBlockThemAsSet) {
    GameObject* canvas = MakeCanvas();
    RectTransform* back =
        MakeRect(canvas, "back", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600});
    RectTransform* front =
        MakeRect(canvas, "front", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600});
    auto* backButton = back->gameObject()->AddComponent<Button>();
    auto* frontButton = front->gameObject()->AddComponent<Button>();
    auto* group = front->gameObject()->AddComponent<CanvasGroup>();
    int backClicks = 0, frontClicks = 0;
    backButton->OnClick.Subscribe([&] { ++backClicks; });
    frontButton->OnClick.Subscribe([&] { ++frontClicks; });

    struct Case {
        const char* name;
        float alpha;
        bool blocks, interactable;
        int back, front;
    };
    // The front button covers the back one exactly. Alpha makes no difference to the outcome;
    // blocking alone decides whether the press reaches the front or goes through to the back. A
    // group that blocks but is not interactable still stops the press, so neither button is
    // clicked.
    const std::vector<Case> cases = {
        {"visible", 1, true, true, 0, 1},
        {"transparent but blocking", 0, true, true, 0, 1},
        {"not blocking", 1, false, true, 1, 0},
        {"transparent and not blocking", 0, false, true, 1, 0},
        {"blocking, not interactable", 1, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        group->SetAlpha(c.alpha);
        group->SetBlocksRaycasts(c.blocks);
        group->SetInteractable(c.interactable);
        // The buttons and their subscriptions live through all the cases, so the counts must start
        // again from zero.
        backClicks = frontClicks = 0;
        Press({540, 960});
        rt.Tick(1.0f / 60);
        Release({540, 960});
        rt.Tick(1.0f / 60);
        EXPECT_EQ(backClicks, c.back) << c.name;
        EXPECT_EQ(frontClicks, c.front) << c.name;
    }
}

TEST_F(UiFixture, ReleasingElsewhereOrDraggingCostsTheClick) {
    std::vector<std::string> log;
    GameObject* canvas = MakeCanvas();
    RectTransform* view = MakeRect(canvas, "view", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content =
        MakeRect(view->gameObject(), "content", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {3000, 0});
    scroll->SetContent(content);
    scroll->SetAxes(true, false);
    // The card's centre is 540 from the left edge of the content and half way up, which puts it at
    // (540, 960) on screen, from 340 to 740 and from 760 to 1160.
    RectTransform* card =
        MakeRect(content->gameObject(), "card", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {540, 0}, {400, 400});
    auto* probe = card->gameObject()->AddComponent<Probe>();
    probe->log = &log;
    rt.Tick(1.0f / 60);

    // Pressed, moved off, released: up without a click.
    Press({540, 960});
    rt.Tick(1.0f / 60);
    // This point is below the card. The up still goes to the card, because that is the object that
    // took the press, and the exit follows it.
    Release({540, 100});
    rt.Tick(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"card enter", "card down", "card up", "card exit"}));

    // Pressed then dragged past the threshold: the drag takes the press; no click on release.
    log.clear();
    Press({540, 960});
    rt.Tick(1.0f / 60);
    // Forty pixels are enough to begin the drag, which starts from here and leaves the content
    // where it is.
    Press({500, 960});
    rt.Tick(1.0f / 60);
    EXPECT_FALSE(probe->lastEligible);
    Press({400, 960});
    rt.Tick(1.0f / 60);
    Release({400, 960});
    rt.Tick(1.0f / 60);
    EXPECT_EQ(std::count(log.begin(), log.end(), "card click"), 0);
    // Both the start of the drag and the release could end the press, but the card must hear a
    // single up.
    EXPECT_EQ(std::count(log.begin(), log.end(), "card up"), 1);
    // From 500 to 400 is -100; counting from the press at 540 would give -140.
    EXPECT_NEAR(content->AnchoredPosition().x, -100, 1e-3f);  // followed the finger from where the drag began
}

TEST_F(UiFixture, ScrollViewGlidesSpringsBackAndReportsItsPosition) {
    GameObject* canvas = MakeCanvas();
    RectTransform* view =
        MakeRect(canvas, "view", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 400});
    view->gameObject()->AddComponent<Mask>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content =
        MakeRect(view->gameObject(), "content", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {3000, 0});
    scroll->SetContent(content);
    scroll->SetAxes(true, false);
    rt.Tick(1.0f / 60);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0, 1e-4f);
    // The content is 3000 wide in a view of 1000, so it can travel 2000. Position 0 is x = 0 and
    // position 1 is x = -2000, which makes 0.5 land on -1000.
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->AnchoredPosition().x, -1000, 1e-3f);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.5f, 1e-4f);

    // Inertia: a flick keeps moving and slows down.
    scroll->SetVelocity({-1000, 0});
    const float before = content->AnchoredPosition().x;
    // Stepping the scroll view directly gives chosen time steps without running a whole frame.
    // Starting from the middle leaves 1000 units to the end, so the edge plays no part in the
    // slowing down.
    scroll->Step(0.1f);
    const float moved1 = before - content->AnchoredPosition().x;
    scroll->Step(0.1f);
    const float moved2 = before - content->AnchoredPosition().x - moved1;
    EXPECT_GT(moved1, 0);
    EXPECT_LT(moved2, moved1);

    // Elastic: pulled past the end, it springs back to the edge.
    content->SetAnchoredPosition({300, 0});
    scroll->StopMovement();
    for (int i = 0; i < 120; ++i)
        scroll->Step(1.0f / 60);
    EXPECT_NEAR(content->AnchoredPosition().x, 0, 1.0f);

    // Clamped: never past the end.
    scroll->SetMovementType(MovementType::Clamped);
    // This is 500 past the far end. Clamping has no spring, so a single step must put it back at
    // exactly -2000, which reads as position 1.
    content->SetAnchoredPosition({-2500, 0});
    scroll->Step(1.0f / 60);
    EXPECT_NEAR(content->AnchoredPosition().x, -2000, 1e-3f);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1, 1e-4f);
}

TEST_F(UiFixture, MasksClipPointerHitsToTheirRectangle) {
    GameObject* canvas = MakeCanvas();
    RectTransform* view =
        MakeRect(canvas, "view", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    view->gameObject()->AddComponent<Mask>();
    // The view's own image would otherwise be a hit as well, and the empty result expected outside
    // the mask should depend on the child alone.
    view->GetComponent<Image>()->SetRaycastTarget(false);
    RectTransform* wide =
        MakeRect(view->gameObject(), "wide", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 100});
    rt.Tick(1.0f / 60);
    auto hits = UiSystem::Get().RaycastAll({540, 960});
    // Stops the test here if nothing was hit, since front() on an empty list is undefined.
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject, wide->gameObject());
    // The child spans x from 40 to 1040, but the mask spans 340 to 740, so x = 1000 is cut off.
    EXPECT_TRUE(UiSystem::Get().RaycastAll({1000, 960}).empty());  // inside "wide", outside the mask
}

TEST_F(UiFixture, ButtonsGivePressFeedbackAndRestore) {
    GameObject* canvas = MakeCanvas();
    RectTransform* r =
        MakeRect(canvas, "button", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 120});
    auto* button = r->gameObject()->AddComponent<Button>();
    auto* image = r->GetComponent<Image>();
    // Blue starts at its full value, so any darkening while pressed shows in that channel. The
    // colour is not white, so the check after the release proves that the button returns to the
    // image's own colour and not to a default.
    image->SetColor({0.2f, 0.6f, 1.0f, 1});
    rt.Tick(1.0f / 60);
    Press({540, 960});
    rt.Tick(1.0f / 60);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_LT(r->transform()->LocalScale().x, 1.0f);
    EXPECT_LT(image->GetColor().b, 1.0f);
    Release({540, 960});
    rt.Tick(1.0f / 60);
    EXPECT_EQ(r->transform()->LocalScale(), Vector3(1));
    EXPECT_EQ(image->GetColor(), Color(0.2f, 0.6f, 1.0f, 1));
}

TEST_F(UiFixture, LayoutGroupsArrangeChildren) {
    GameObject* canvas = MakeCanvas();
    RectTransform* row =
        MakeRect(canvas, "row", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 200}, false);
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // The first two values are left and right: 1000 - 10 - 10 leaves 980 for the children. The
    // last two are equal, so the children stay centred on the row's middle at y = 960.
    h->SetPadding({10, 10, 20, 20});
    h->SetSpacing(20);
    h->SetChildAlignment(TextAnchor::MiddleCenter);
    std::vector<RectTransform*> kids;
    for (const char* name : {"k0", "k1", "k2"})
        kids.push_back(
            MakeRect(row->gameObject(), name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}));
    rt.Tick(1.0f / 60);
    // 3 x 200 + 2 x 20 = 640 wide, centred in 980: starts 170 after the padding.
    for (int i = 0; i < 3; ++i) {
        auto [lo, hi] = ScreenBox(kids[static_cast<size_t>(i)]);
        // The row itself starts at (1080 - 1000) / 2 = 40. One child and one gap make a step of
        // 220, so the children start at 220, 440 and 660.
        EXPECT_NEAR(lo.x, 40 + 10 + 170 + i * 220.0f, 0.05f) << i;
        EXPECT_NEAR(hi.y - lo.y, 100, 0.05f);
        EXPECT_NEAR((lo.y + hi.y) / 2, 960, 0.05f);
    }
    // The group now sets the widths and shares out all the room: 980 less two gaps of 20, divided
    // by three, is about 313.3 in place of the children's own 200.
    h->SetChildControl(true, false);
    h->SetChildForceExpand(true, false);
    rt.Tick(1.0f / 60);
    EXPECT_NEAR(ScreenBox(kids[0]).second.x - ScreenBox(kids[0]).first.x, (980 - 40) / 3.0f, 0.05f);

    RectTransform* column = MakeRect(canvas, "col", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 800}, false);
    auto* v = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->SetSpacing(10);
    RectTransform* top =
        MakeRect(column->gameObject(), "top", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    RectTransform* next =
        MakeRect(column->gameObject(), "next", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    rt.Tick(1.0f / 60);
    EXPECT_NEAR(ScreenBox(top).second.y, 1920, 0.05f);
    // The first child is 50 high and the gap is 10, so the second begins 60 below the top. The
    // children's central anchors do not count inside a group.
    EXPECT_NEAR(ScreenBox(next).second.y, 1920 - 60, 0.05f);

    RectTransform* grid = MakeRect(canvas, "grid", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1000, 400}, false);
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->SetCellSize({300, 100});
    g->SetSpacing({50, 10});
    g->SetPadding({100, 0, 0, 0});
    // Four cells with gaps and padding need 100 + 4 x 300 + 3 x 50 = 1450, more than the grid's
    // 1000. With the row count fixed at one they run on past the edge instead of wrapping, the
    // last one starting at 1150.
    g->SetConstraint(GridConstraint::FixedRowCount, 1);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 4; ++i)
        cells.push_back(MakeRect(grid->gameObject(), "c", {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {10, 10}));
    rt.Tick(1.0f / 60);
    for (int i = 0; i < 4; ++i) {
        auto [lo, hi] = ScreenBox(cells[static_cast<size_t>(i)]);
        EXPECT_NEAR(lo.x, 100 + i * 350.0f, 0.05f);
        EXPECT_NEAR(hi.y, 400, 0.05f);  // one row along the top
    }
}

TEST_F(UiFixture, TextMeasuresAndWrapsWithTheBundledFont) {
    GameObject* canvas = MakeCanvas();
    RectTransform* r =
        MakeRect(canvas, "t", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100}, false);
    auto* text = r->gameObject()->AddComponent<Text>();
    text->SetFontSize(40);
    text->SetText("9");
    const float one = text->PreferredWidth();
    text->SetText("10");
    // The bounds in this test are loose so that they rest on how text behaves, not on exact glyph
    // widths: two digits must be clearly wider than one.
    EXPECT_GT(text->PreferredWidth(), one * 1.5f);
    text->SetText("a few words that cannot fit on one line of three hundred");
    // The preferred width is that of the unwrapped text, so it may exceed the 300 of the box,
    // while the preferred height below does count the wrapped lines.
    EXPECT_GT(text->PreferredWidth(), 300);
    // Takes a line as 1.1 times the font size, 44 here, so three lines mean a height of at least
    // 132.
    const float lines = text->PreferredHeight() / (40 * 1.1f);
    EXPECT_GE(lines, 3.0f);
    text->SetWrap(false);
    // Without wrapping the same text is one line again, which must stay under 60.
    EXPECT_LT(text->PreferredHeight(), 40 * 1.5f);
}

}  // namespace

TEST_F(UiFixture, AnElementThatStartsAtScaleZeroTakesPressesOnceItHasGrownBack) {
    // Pop-in clips animate x and y only; the depth scale of an element that woke at 0 stays 0.
    struct Case {
        const char* name;
        Vector3 grown;
        bool hit;
    };
    // The hit must depend on x and y alone. A depth scale of 0 makes the full 3D matrix impossible
    // to invert, so a hit test built on that inverse would miss the first case, though the element
    // is plainly visible. Zero in x leaves no area to hit.
    for (const Case& c : {Case{"grown in x and y", {1, 1, 0}, true}, Case{"grown fully", {1, 1, 1}, true},
                          Case{"still flat in x", {0, 1, 0}, false}, Case{"still nothing", {0, 0, 0}, false}}) {
        std::vector<std::string> log;
        GameObject* canvas = MakeCanvas();
        GameObject* go = GameObject::Create("b");
        // The scale is zeroed before the rectangle, image and probe are added, so they come to
        // life on an element that already has no size.
        go->transform()->SetLocalScale(Vector3(0));
        go->transform()->SetParent(canvas->transform(), false);
        go->AddComponent<RectTransform>()->SetSizeDelta({400, 400});
        go->AddComponent<Image>();
        go->AddComponent<Probe>()->log = &log;
        rt.Tick(1.0f / 60);
        go->transform()->SetLocalScale(c.grown);
        rt.Tick(1.0f / 60);
        Press({540, 960});
        rt.Tick(1.0f / 60);
        Release({540, 960});
        rt.Tick(1.0f / 60);
        const bool clicked = std::find(log.begin(), log.end(), "b click") != log.end();
        EXPECT_EQ(clicked, c.hit) << c.name;
        // Removes the probe while the log it points to still exists, and keeps this element from
        // lying under the next case's.
        Object::DestroyImmediate(canvas);
    }
}
