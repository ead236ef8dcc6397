// The frame clock: scaled and unscaled deltas, the physics step inside step callbacks, the cap on
// owed steps, frame counting and refused settings.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/CoreTestSupport.h"

using namespace engine;
using coretest::Probe;

namespace {

// What a component reads from Time inside its callbacks.
struct Reading {
    float delta, unscaled, gameTime;
    bool inStep;
};

// The base supplies the runtime, log, Spawn and Frames used below, and the settings in force when
// a test begins: the last test expects a step of 0.25 s and a maximum delta of 1 s without setting
// either.
class TimeTest : public coretest::CoreTest {};

TEST_F(TimeTest, DeltasAndStepsForEachTimeScale) {
    struct Case {
        float scale;
        float delta;                   // expected scaled delta of a 0.25 s frame
        std::vector<float> stepTimes;  // game times seen inside FixedUpdate over two frames
    };
    // With steps of 0.25 s, a scale of 0.5 gives 0.125 s of game time a frame, so the first frame
    // owes no step and the second brings the sum to 0.25 and owes one. A scale of 2 gives 0.5 s,
    // which is two steps a frame, and a scale of 0 owes none.
    const Case cases[] = {
        {1.0f, 0.25f, {0.25f, 0.5f}},
        {0.5f, 0.125f, {0.25f}},
        {2.0f, 0.5f, {0.25f, 0.5f, 0.75f, 1.0f}},
        {0.0f, 0.0f, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        // Each case needs its own Runtime, because the step count and real time checked at the end
        // must cover these two frames alone.
        Runtime rt;
        rt.CreateScene("Case");
        Time::SetFixedDeltaTime(0.25f);
        Time::SetTimeScale(c.scale);
        Probe* p = GameObject::Create("p")->AddComponent<Probe>();
        p->quiet = true;
        std::vector<Reading> inUpdate, inStep;
        p->update = [&](Probe&) {
            inUpdate.push_back(
                {Time::DeltaTime(), Time::UnscaledDeltaTime(), Time::GameTime(), Time::InPhysicsStep()});
        };
        p->fixedUpdate = [&](Probe&) {
            inStep.push_back(
                {Time::DeltaTime(), Time::UnscaledDeltaTime(), Time::GameTime(), Time::InPhysicsStep()});
        };
        rt.Tick(0.25f);
        rt.Tick(0.25f);
        ASSERT_EQ(inUpdate.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_FLOAT_EQ(inUpdate[i].delta, c.delta);
            EXPECT_FLOAT_EQ(inUpdate[i].unscaled, 0.25f);
            EXPECT_FLOAT_EQ(inUpdate[i].gameTime, c.delta * static_cast<float>(i + 1));
            EXPECT_FALSE(inUpdate[i].inStep);
        }
        ASSERT_EQ(inStep.size(), c.stepTimes.size());
        // The reading inside a step does not depend on the time scale: at scale 0.5 Update reads a
        // delta of 0.125 while the step reads 0.25.
        for (size_t i = 0; i < inStep.size(); ++i) {
            EXPECT_FLOAT_EQ(inStep[i].delta, 0.25f) << "inside a step the delta is the step length";
            EXPECT_FLOAT_EQ(inStep[i].gameTime, c.stepTimes[i]) << "inside a step the time is the step's";
            EXPECT_TRUE(inStep[i].inStep);
        }
        EXPECT_EQ(Time::PhysicsStepCount(), static_cast<int64_t>(c.stepTimes.size()));
        // Real time ignores the scale, so two frames of 0.25 s make 0.5 s even in the case where
        // game time stands still.
        EXPECT_DOUBLE_EQ(Time::RealTimeExact(), 0.5);
    }
}

TEST_F(TimeTest, TheMaximumDeltaCapsTheStepsALongFrameOwes) {
    struct Case {
        float frame, maximum, step;
        int64_t steps;
        float delta;
    };
    // A frame owes the whole steps that fit into its capped delta: a third of a second over 0.02
    // is 16.67, so 16 steps run.
    const Case cases[] = {
        {0.1f, 1.0f / 3.0f, 0.02f, 5, 0.1f},
        {10.0f, 1.0f / 3.0f, 0.02f, 16, 1.0f / 3.0f},  // a hitch of 10 s costs at most a third of a second
        {10.0f, 0.1f, 0.02f, 5, 0.1f},
        {0.75f, 1.0f, 0.25f, 3, 0.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame << " capped at " << c.maximum);
        Runtime rt;
        Time::SetMaximumDeltaTime(c.maximum);
        Time::SetFixedDeltaTime(c.step);
        rt.Tick(c.frame);
        EXPECT_EQ(Time::PhysicsStepCount(), c.steps);
        EXPECT_FLOAT_EQ(Time::DeltaTime(), c.delta);
        EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), c.frame) << "real time is never capped";
        EXPECT_FLOAT_EQ(Time::RealTime(), c.frame);
        EXPECT_NEAR(Time::GameTimeExact(), c.delta, 1e-6);
    }
}

// A frame of 1/60 s is shorter than a step of 0.02 s, so the unused time must carry over: the
// first frame owes nothing and the second, at 0.033 s, owes one step. If the rest were dropped
// each frame, no step would run at all.
TEST_F(TimeTest, StepsOverManyFramesFollowTheAccumulatedGameTime) {
    Time::SetFixedDeltaTime(0.02f);
    for (int i = 0; i < 100; ++i)
        runtime.Tick(1.0f / 60.0f);
    EXPECT_EQ(Time::FrameCount(), 100);
    EXPECT_EQ(Time::PhysicsStepCount(), 83);  // 1.667 s of 0.02 s steps
    EXPECT_NEAR(Time::GameTimeExact(), 100.0 / 60.0, 1e-5);
}

TEST_F(TimeTest, FrameCountStartsAtZeroAndCountsTicks) {
    EXPECT_EQ(Time::FrameCount(), 0);
    std::vector<int64_t> seen;
    Probe* p = Spawn("p");
    p->quiet = true;
    // The first Update reads 1, so the count must go up before the callbacks run.
    p->update = [&](Probe&) { seen.push_back(Time::FrameCount()); };
    Frames(3, 0.125f);
    EXPECT_EQ(seen, (std::vector<int64_t>{1, 2, 3}));
}

TEST_F(TimeTest, BadSettingsAndBadFrameDeltasAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // A scale other than 1 shows that a refused value keeps the last good setting and does not
    // fall back to normal speed.
    Time::SetTimeScale(0.5f);
    for (float bad : {-1.0f, nan, inf})
        Time::SetTimeScale(bad);
    EXPECT_EQ(Time::TimeScale(), 0.5f);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);

    for (float bad : {0.0f, -0.02f, nan})
        Time::SetFixedDeltaTime(bad);
    EXPECT_EQ(Time::FixedDeltaTime(), 0.25f);
    EXPECT_EQ(log.Count(LogLevel::Error), 6);

    for (float bad : {0.0f, -1.0f, nan})
        Time::SetMaximumDeltaTime(bad);
    EXPECT_EQ(Time::MaximumDeltaTime(), 1.0f);

    // A broken frame delta counts as no time at all.
    for (float bad : {-1.0f, nan, inf})
        runtime.Tick(bad);
    // The three broken frames still count as frames. A NaN that got through would stay in the time
    // sums for good, since adding to NaN gives NaN.
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_EQ(Time::GameTimeExact(), 0.0);
    EXPECT_EQ(Time::RealTimeExact(), 0.0);
    EXPECT_EQ(Time::PhysicsStepCount(), 0);
}

}  // namespace
