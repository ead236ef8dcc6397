/*
 * Tests how moves and resets change the global time scale and the physics step tied to it, and how
 * two components hold an object's depth. The controller tests build one through MakeController,
 * call MoveTo or SetDefault and read the outcome from the static Time, which outlives any one
 * controller. A move takes its first step inside the call and the others frame by frame, so the
 * order of calls, reads and Frames decides which values are expected. The depth tests build their
 * own objects, displace or push them, and look at z some frames later.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/time/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/TimeControll/DepthLimit.h"
#include "game/TimeControll/FixedZ.h"
#include "game/TimeControll/TimeController.h"
#include "game/gamemanager/LevelTestSupport.h"

using engine::Time;
using game::TimeController;
using leveltest::SetField;

namespace {

class TimeControllerTest : public leveltest::LevelTest {
protected:
    // The object stays inactive until both fields are written, because activation is when the
    // controller applies them to Time. Setting them on an active object would come too late.
    TimeController* MakeController(float defaultScale = 1.0f, float fixedUpdateTime = 0.02f) {
        engine::GameObject* go = leveltest::Dormant("TimeController");
        auto* tc = go->AddComponent<TimeController>();
        SetField(tc, "_defaultTimeScale", defaultScale);
        SetField(tc, "_fixedUpdateTime", fixedUpdateTime);
        go->SetActive(true);
        return tc;
    }
};

TEST_F(TimeControllerTest, CreationPublishesItselfAndSetsScaleAndStep) {
    Time::SetTimeScale(0.3f);
    Time::SetFixedDeltaTime(0.05f);
    TimeController* tc = MakeController(0.8f, 0.015f);
    EXPECT_EQ(TimeController::Instance(), tc);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.8f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.015f);
    EXPECT_FLOAT_EQ(tc->DefaultTimeScale(), 0.8f);
}

TEST_F(TimeControllerTest, MovesStepOncePerFrameTheFirstAtOnce) {
    // The expected step is 0.02 times the scale, held between 0.01 and 0.02: scale 0.9 gives
    // 0.018, scale 0.25 would give 0.005 but reads 0.01, and scale 2 still reads 0.02.
    struct Case {
        float from, target, maxDelta;
        std::vector<float> scales;  // after the call, then after each frame
        std::vector<float> steps;
    } cases[] = {
        {1.0f, 0.0f, 100.0f, {0.0f}, {0.01f}},
        {1.0f, 0.5f, 0.1f, {0.9f, 0.8f, 0.7f, 0.6f, 0.5f}, {0.018f, 0.016f, 0.014f, 0.012f, 0.01f}},
        {0.0f, 1.0f, 0.25f, {0.25f, 0.5f, 0.75f, 1.0f}, {0.01f, 0.01f, 0.015f, 0.02f}},
        {0.2f, 2.0f, 5.0f, {2.0f}, {0.02f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.target << " by " << c.maxDelta);
        TimeController* tc = MakeController(1.0f, 0.02f);
        Time::SetTimeScale(c.from);
        tc->MoveTo(c.target, c.maxDelta);
        // Sample 0 is read before any frame has run, which pins the first step to the MoveTo call
        // itself.
        for (size_t i = 0; i < c.scales.size(); ++i) {
            EXPECT_NEAR(Time::TimeScale(), c.scales[i], 1e-5f) << "step " << i;
            EXPECT_NEAR(Time::FixedDeltaTime(), c.steps[i], 1e-6f) << "step " << i;
            Frames(1);
        }
        // Exact equality on purpose: subtracting 0.1f over and over gathers rounding error, so the
        // last step has to land on the target value itself.
        EXPECT_EQ(Time::TimeScale(), c.target) << "lands exactly on the target";
        const float stepAtEnd = Time::FixedDeltaTime();
        Frames(3);
        EXPECT_EQ(Time::TimeScale(), c.target);
        EXPECT_EQ(Time::FixedDeltaTime(), stepAtEnd) << "a finished move changes nothing more";
        engine::Object::DestroyImmediate(tc->gameObject());
    }
}

TEST_F(TimeControllerTest, ASecondMoveReplacesTheFirstAtOnce) {
    TimeController* tc = MakeController();
    tc->MoveTo(0.0f, 0.1f);
    Frames(2);
    EXPECT_NEAR(Time::TimeScale(), 0.7f, 1e-5f);
    // The first move went 0.9 in the call, then 0.8 and 0.7. The second starts from there: 0.7 +
    // 0.05 = 0.75.
    tc->MoveTo(1.0f, 0.05f);
    EXPECT_NEAR(Time::TimeScale(), 0.75f, 1e-5f) << "the new move takes its first step in the call";
    Frames(1);
    EXPECT_NEAR(Time::TimeScale(), 0.8f, 1e-5f)
        << "only the new move steps: the old one would have gone down";
}

TEST_F(TimeControllerTest, SetDefaultStopsAMoveAndRestoresOnlyTheScale) {
    TimeController* tc = MakeController(1.0f);
    tc->MoveTo(0.0f, 100.0f);  // the pause
    ASSERT_EQ(Time::TimeScale(), 0.0f);
    tc->MoveTo(0.0f, 0.1f);
    tc->SetDefault();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.01f) << "the step the pause left behind stays";
    Frames(3);
    EXPECT_EQ(Time::TimeScale(), 1.0f) << "no move goes on after SetDefault";
}

TEST_F(TimeControllerTest, PausedScaleFreezesGameTimeButFramesGoOn) {
    TimeController* tc = MakeController(1.0f);
    Frames(5);
    const double before = Time::GameTimeExact();
    tc->MoveTo(0.0f, 100.0f);
    Frames(10);
    EXPECT_EQ(Time::GameTimeExact(), before);
    tc->SetDefault();
    Frames(5);
    EXPECT_GT(Time::GameTimeExact(), before);
}

TEST_F(TimeControllerTest, RefusesMovesThatCouldNeverEnd) {
    TimeController* tc = MakeController(1.0f);
    // The first entry names std::pair so that the list's element type can be deduced; the bare
    // braces then convert to it. The cases are a negative target, a zero and a negative delta, and
    // a NaN target.
    for (auto [target, delta] : {std::pair{-1.0f, 0.1f}, {0.5f, 0.0f}, {0.5f, -0.1f}, {NAN, 0.1f}}) {
        // Without clearing, the error logged by an earlier case would satisfy the check for a
        // later one.
        log.Clear();
        tc->MoveTo(target, delta);
        EXPECT_TRUE(log.Contains("TimeController.MoveTo", engine::LogLevel::Error))
            << target << " by " << delta;
        EXPECT_EQ(Time::TimeScale(), 1.0f);
    }
    EXPECT_EQ(runtime->Routines().CountFor(tc), 0);
}

TEST_F(TimeControllerTest, DestroyedControllerLeavesNoInstanceAndNoMove) {
    TimeController* tc = MakeController(1.0f);
    tc->MoveTo(0.0f, 0.1f);
    engine::Object::Destroy(tc->gameObject());
    Frames(1);
    EXPECT_EQ(TimeController::Instance(), nullptr);
    // Taken after the controller is gone, whatever scale the move had reached. At 0.1 a step it
    // was still far from 0, so a surviving move would show in the next three frames.
    const float left = Time::TimeScale();
    Frames(3);
    EXPECT_EQ(Time::TimeScale(), left);
}

// ------------------------------------------------------------------ depth pin

TEST_F(TimeControllerTest, FixedZPutsTheObjectBackToItsStartingDepthEachPhysicsStep) {
    engine::GameObject* go = engine::GameObject::Create("pinned");
    go->transform()->SetPosition({1, 2, 3});
    go->AddComponent<game::FixedZ>();
    // This frame lets the component take z = 3 as its depth before the object is moved away from
    // it.
    Frames(1);
    go->transform()->SetPosition({4, 5, 9});
    Frames(1);
    EXPECT_EQ(go->transform()->Position(), engine::Vector3(4, 5, 3));
}

// A free body drifting in depth: inside the slab the limit leaves it alone, past it the body comes
// back to the slab's edge within a few steps and stays there, its motion in the plane untouched.
TEST_F(TimeControllerTest, DepthLimitTurnsABodyBackAtTheEdgeOfTheSlabAndLeavesItFreeInside) {
    struct Case {
        const char* what;
        float startZ, velocityZ;
        float endZ;  // where the body is after a second
    } cases[] = {
        {"drifting inside the slab", 0.2f, 0.3f, 0.5f},
        {"drifting out behind", 0, 4, 1},
        {"drifting out in front", 0.5f, -6, -1},
        {"started beyond the slab", 3, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* go = leveltest::Dormant("hips");
        go->transform()->SetPosition({0, 5, c.startZ});
        go->AddComponent<engine::SphereCollider>();
        auto* body = go->AddComponent<engine::Rigidbody>();
        // With neither gravity nor drag, only the limit can change the velocity, so x must still
        // be 2 at the end.
        body->SetUseGravity(false);
        body->SetDrag(0);
        go->AddComponent<game::DepthLimit>();
        go->SetActive(true);
        Frames(1);
        body->SetVelocity({2, 0, c.velocityZ});
        float deepest = 0;
        for (int i = 0; i < 50; ++i) {
            Frames(1);
            // The first 20 frames are left out because a body may be past the edge before it is
            // turned back; one case even starts at z = 3.
            if (i >= 20) deepest = std::max(deepest, std::abs(body->Position().z));
        }
        EXPECT_NEAR(body->Position().z, c.endZ, 0.05f);
        EXPECT_LE(deepest, 1.05f) << "held within the slab once turned back";
        EXPECT_NEAR(body->Velocity().x, 2, 0.01f) << "the motion in the plane goes on";
        EXPECT_NEAR(body->Position().x, 2 * 51 * kStep, 0.1f);
        engine::GameObject::Destroy(go);
        Frames(1);
    }
}

}  // namespace
