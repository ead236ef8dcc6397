// The touch panel: tap against hold timing, cancelled checks, paused time, the world point of a
// touch, the level's end and the single-panel rule.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSubsystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceModules.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenMetrics.h"
#include "game/Inputs/GameplayLinks.h"
#include "game/Inputs/InputPanel.h"

using namespace engine;
using game::GameplayLinks;
using game::InputData;
using game::InputPanel;

namespace {

// These tests push queued pointer events through a real input panel and check which events it
// raises, when, and at which world point. The fixture builds a scene with a camera and a
// full-screen panel, and listeners copy each event the fixture's panel raises into one shared
// list. A test queues a pointer action, ticks frames so that it is handled, then reads the list.
// Frame and physics step are both 0.02 seconds, so frame counts turn directly into waiting time.
constexpr float kStep = 0.02f;  // one physics step per frame

// One raised event, copied at the moment it came. The collider is kept only as a yes or no, so a
// record holds no reference to a scene object that may be destroyed later.
struct Raised {
    std::string name;
    double time;
    Vector3 point;
    bool hasCollider;
};

// Stands in for the level controller's end events.
class FakeLevel : public Component {
public:
    Event<> LevelWin;
    Event<> LevelFeild;
};

class InputPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both sizes must agree: touches are laid out on the canvas and also turned into camera
        // rays, and the tests use the same pixel positions for both.
        RenderContext::SetScreenSize(540, 960);
        ScreenMetrics::SetSize(540, 960);
        // The links are static and outlive a fixture. They are cleared here and again in TearDown,
        // so no callback from one test reaches into another test's scene.
        GameplayLinks::Reset();
        rt.CreateScene("input test");
        rt.GetTime().fixedDeltaTime = kStep;
        input = &rt.AddSubsystem<InputSubsystem>(rt);
        rt.AddSubsystem<PhysicsWorld>();
        InstallInterfaceModules(rt);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        // From here the centre of the screen, pixel (270, 480), looks along +z through the world
        // origin.
        cam->transform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        panel = MakePanel();
        Listen(panel);
    }
    void TearDown() override { GameplayLinks::Reset(); }

    // Builds a canvas with one transparent panel stretched over it: anchors from corner to corner
    // and a zero size delta leave no margin. InputPanel is added last, when its parent, rectangle
    // and image are in place, because its check for a second panel already runs inside this call.
    InputPanel* MakePanel() {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        GameObject* go = GameObject::Create("InputPanel");
        go->transform()->SetParent(canvas->transform(), false);
        auto* r = go->AddComponent<RectTransform>();
        r->SetAnchors({0, 0}, {1, 1});
        r->SetSizeDelta({0, 0});
        go->AddComponent<Image>()->SetColor(Color::Clear());
        return go->AddComponent<InputPanel>();
    }
    // All three events go to the same list, so the tests can check the order between different
    // events and not just how many of each came.
    void Listen(InputPanel* p) {
        auto record = [this](const char* name) {
            return [this, name](const InputData& d) {
                raised.push_back({name, Time::GameTimeExact(), d.Point, static_cast<bool>(d.HitCollider)});
            };
        };
        p->Tap.Subscribe(record("Tap"));
        p->HoldTap.Subscribe(record("HoldTap"));
        p->TapUp.Subscribe(record("TapUp"));
    }
    // Each frame advances 0.02 seconds at time scale 1, so Frames(50) is one second of game time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.Tick(kStep);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& r : raised)
            out.push_back(r.name);
        return out;
    }
    int CountOf(const std::string& name) const {
        int n = 0;
        for (const auto& r : raised)
            n += r.name == name;
        return n;
    }

    Runtime rt;
    // The scene owns these objects; the fixture only points at them and frees nothing.
    InputSubsystem* input = nullptr;
    Camera* camera = nullptr;
    InputPanel* panel = nullptr;
    std::vector<Raised> raised;
};

// Down is handled in frame 3, Up in frame 4 and the later Move in frame 6. The wait must still be
// running at frame 6 and must be over by frame 25, which is 22 frames or 0.44 seconds after the
// touch.
TEST_F(InputPanelTest, QuickTouchIsATapThenTapUpAtTheEndOfTheWaitWithThatMomentsPosition) {
    EventLog::Capture log;
    Frames(2);
    input->QueuePointer(PointerAction::Down, {100, 200});
    Frames(1);
    const double downAt = Time::GameTimeExact();
    input->QueuePointer(PointerAction::Up, {100, 200});
    Frames(2);
    // The finger moved on after lifting; the tap reports where the pointer is when the wait ends.
    input->QueuePointer(PointerAction::Move, {400, 700});
    Frames(20);
    ASSERT_EQ(Names(), (std::vector<std::string>{"Tap", "TapUp"}));
    // The wait can only end on a frame, so the tap may come up to one step away from the exact
    // time.
    EXPECT_NEAR(raised[0].time - downAt, InputPanel::kTapTime, kStep + 1e-6);
    // Exact comparison is intended: both events are raised in the same frame with the same point.
    EXPECT_EQ(raised[0].time, raised[1].time);
    EXPECT_EQ(raised[0].point, raised[1].point);
    const InputData atMove = panel->GetInputData({400, 700});
    EXPECT_NEAR(raised[0].point.x, atMove.Point.x, 1e-4f);
    EXPECT_NEAR(raised[0].point.y, atMove.Point.y, 1e-4f);
    const InputData atDown = panel->GetInputData({100, 200});
    // The two screen positions must lie clearly apart in the world, or the comparison above could
    // not tell which of them was reported.
    EXPECT_GT(glm::distance(raised[0].point, atDown.Point), 1.0f) << "not the position of the touch itself";
    ASSERT_EQ(log.Count("Tap"), 1);
    ASSERT_EQ(log.Count("TapUp"), 1);
    const EventValue* x = log.All("TapUp")[0]->Find("x");
    ASSERT_NE(x, nullptr) << "TapUp carries the world point";
    // std::get throws when the field holds another type, so this also fixes x as a double.
    EXPECT_NEAR(std::get<double>(*x), raised[1].point.x, 1e-4);
}

// The finger stays down for 49 more frames, 0.98 seconds, which is well past the wait, so the
// touch must turn into a hold.
TEST_F(InputPanelTest, HeldTouchRaisesHoldTapEveryPhysicsStepThenOneTapUpAndNeverTap) {
    Frames(1);
    input->QueuePointer(PointerAction::Down, {270, 480});
    Frames(1);
    const double downAt = Time::GameTimeExact();
    const int64_t stepsAtDown = Time::PhysicsStepCount();
    Frames(49);  // held for about a second
    input->QueuePointer(PointerAction::Up, {270, 480});
    Frames(10);
    // Guards the front and back reads below, which are undefined on an empty vector.
    ASSERT_GE(raised.size(), 3u);
    EXPECT_EQ(CountOf("Tap"), 0);
    EXPECT_EQ(CountOf("TapUp"), 1);
    EXPECT_EQ(raised.back().name, "TapUp");
    EXPECT_EQ(raised.front().name, "HoldTap");
    EXPECT_NEAR(raised.front().time - downAt, InputPanel::kTapTime, kStep + 1e-6);
    // One per physics step from the first one until the release.
    const int holds = CountOf("HoldTap");
    // With no Tap, and a single TapUp that comes last, the first entries of the list are exactly
    // the holds, so the loop can index them directly.
    for (int i = 1; i < holds; ++i)
        EXPECT_NEAR(raised[i].time - raised[i - 1].time, kStep, 1e-5) << i;
    // Steps spent waiting raise nothing and are taken off the 49: a wait of five steps would leave
    // 44. The cast cuts off fractions, and the tolerance of 2 covers that and the frames at either
    // end.
    const int64_t heldSteps = 49 - static_cast<int64_t>(InputPanel::kTapTime / kStep);
    EXPECT_NEAR(holds, heldSteps, 2) << "steps since down " << Time::PhysicsStepCount() - stepsAtDown;
}

// The second Down comes four frames, 0.08 seconds, after the first, while the first wait is still
// running. If the first check survived, a second Tap and TapUp pair would appear; the 30 frames at
// the end leave time for both.
TEST_F(InputPanelTest, SecondTouchDuringTheWaitCancelsTheFirst) {
    Frames(1);
    input->QueuePointer(PointerAction::Down, {100, 100});
    Frames(1);
    input->QueuePointer(PointerAction::Up, {100, 100});
    Frames(3);
    input->QueuePointer(PointerAction::Down, {300, 300});
    Frames(1);
    const double secondAt = Time::GameTimeExact();
    input->QueuePointer(PointerAction::Up, {300, 300});
    Frames(30);
    ASSERT_EQ(Names(), (std::vector<std::string>{"Tap", "TapUp"})) << "the first touch raises nothing";
    EXPECT_NEAR(raised[0].time - secondAt, InputPanel::kTapTime, kStep + 1e-6);
}

// The ticks go on while game time stands still. The 100 frames would be two seconds at normal
// speed, so a wait that counted unscaled time would end here and fail the test.
TEST_F(InputPanelTest, AtTimeScaleZeroTheWaitNeverEnds) {
    Frames(1);
    Time::SetTimeScale(0);
    input->QueuePointer(PointerAction::Down, {100, 100});
    Frames(1);
    input->QueuePointer(PointerAction::Up, {100, 100});
    Frames(100);
    EXPECT_TRUE(raised.empty());
    Time::SetTimeScale(1);
    Frames(15);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Tap", "TapUp"})) << "time runs again, the check goes on";
}

// Only x and y come from the view ray; z is set to the hero's own. For a hero at the origin the
// camera is 10 away, so the ray is followed for 10 - 1.5 = 8.5 units. The other heroes stand off
// the axis, which shows that the full distance counts and not just the depth.
TEST_F(InputPanelTest, TouchOnEmptySkyLandsOnTheHerosPlaneAlongTheViewRay) {
    struct Case {
        Vector3 hero;
        Vector2 screen;
    };
    const Case cases[] = {
        {{0, 0, 0}, {270, 480}},
        {{0, 0, 0}, {40, 900}},
        {{3, -2, 0}, {500, 100}},
        {{1, 4, 2}, {200, 650}},
    };
    for (const Case& c : cases) {
        GameplayLinks::MainHeroPosition = [&c] { return std::optional<Vector3>(c.hero); };
        const InputData d = panel->GetInputData(c.screen);
        const Ray ray = camera->ScreenPointToRay(c.screen);
        const Vector3 cam = camera->transform()->Position();
        const float dist = glm::distance(cam, c.hero) - 1.5f;
        EXPECT_FALSE(d.HitCollider);
        EXPECT_FLOAT_EQ(d.Point.z, c.hero.z);
        EXPECT_NEAR(d.Point.x, cam.x + ray.direction.x * dist, 1e-4f) << c.screen.x;
        EXPECT_NEAR(d.Point.y, cam.y + ray.direction.y * dist, 1e-4f) << c.screen.y;
    }
}

// The box is 2 deep and centred on the origin, so its faces lie at z -1 and 1, and a ray from z
// -10 meets -1 first.
TEST_F(InputPanelTest, TouchOnAColliderGivesItsSurfaceUnlessItsLayerIsIgnored) {
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({0, 0, 0});
    wall->SetLayer(9);
    wall->AddComponent<BoxCollider>()->SetSize({20, 20, 2});
    Frames(1);
    InputData d = panel->GetInputData({270, 480});
    ASSERT_TRUE(d.HitCollider);
    EXPECT_EQ(d.HitCollider->gameObject(), wall);
    EXPECT_NEAR(d.Point.z, -1.0f, 1e-3f) << "the near face of the wall";
    panel->SetIgnoreRaycast(LayerMask::Of(9));
    // No hero position is linked in this test, so only the missing collider is checked and not the
    // point.
    d = panel->GetInputData({270, 480});
    EXPECT_FALSE(d.HitCollider) << "the ray passes through ignored layers";
}

TEST_F(InputPanelTest, LevelEndSwitchesThePanelOffForBothEndings) {
    for (int ending = 0; ending < 2; ++ending) {
        // Each ending gets its own runtime, since the first ending leaves its panel switched off.
        Runtime local;
        local.CreateScene("ending");
        local.GetTime().fixedDeltaTime = kStep;
        auto& localInput = local.AddSubsystem<InputSubsystem>(local);
        InstallInterfaceModules(local);
        FakeLevel* level = GameObject::Create("Level")->AddComponent<FakeLevel>();
        // Has to be linked before the first tick, by the end of which the panel has subscribed.
        GameplayLinks::LevelFinish = [level] {
            return game::LevelFinishEvents{level, &level->LevelWin, &level->LevelFeild};
        };
        InputPanel* p = MakePanel();
        int seen = 0;
        p->TapUp.Subscribe([&seen](const InputData&) { ++seen; });
        local.Tick(kStep);
        // The fixture's panel is not ticked here, so the single subscriber is p.
        EXPECT_EQ(level->LevelWin.Count(), 1);
        EXPECT_EQ(level->LevelFeild.Count(), 1);
        (ending == 0 ? level->LevelWin : level->LevelFeild).Invoke();
        EXPECT_FALSE(p->gameObject()->ActiveSelf());
        // No tick runs between Invoke and this check, so the panel leaves both events from inside
        // the handler, while one of them is still being raised.
        EXPECT_EQ(level->LevelWin.Count(), 0) << "unsubscribed from both";
        EXPECT_EQ(level->LevelFeild.Count(), 0);
        localInput.QueuePointer(PointerAction::Down, {270, 480});
        local.Tick(kStep);
        localInput.QueuePointer(PointerAction::Up, {270, 480});
        for (int i = 0; i < 30; ++i)
            local.Tick(kStep);
        EXPECT_EQ(seen, 0) << "ending " << ending;
    }
}

TEST_F(InputPanelTest, DestroyedPanelLeavesTheLevelsEvents) {
    FakeLevel* level = GameObject::Create("Level")->AddComponent<FakeLevel>();
    GameplayLinks::LevelFinish = [level] {
        return game::LevelFinishEvents{level, &level->LevelWin, &level->LevelFeild};
    };
    LogCapture quiet;  // a second panel is reported; here only its subscriptions matter
    InputPanel* p = MakePanel();
    // SetUp runs no frame, so this is the first one for both panels, and the fixture's panel also
    // finds the link set above.
    Frames(1);
    ASSERT_EQ(level->LevelWin.Count(), 2) << "the fixture's panel and this one";
    Object::Destroy(p->gameObject());
    // Destruction is given a frame to take effect before the subscribers are counted again.
    Frames(1);
    EXPECT_EQ(level->LevelWin.Count(), 1);
    EXPECT_EQ(level->LevelFeild.Count(), 1);
}

TEST_F(InputPanelTest, ASecondActivePanelIsReportedAndNotMadeTheInstance) {
    EXPECT_EQ(InputPanel::Instance(), panel);
    // Capturing must start before the panel is made, because the error is logged during its
    // creation.
    LogCapture logs;
    InputPanel* second = MakePanel();
    EXPECT_TRUE(logs.Contains("There are two InputPanels on the Scene!", LogLevel::Error));
    // Rules out the second panel only; it does not say what the instance is now.
    EXPECT_NE(InputPanel::Instance(), second);
}

}  // namespace
