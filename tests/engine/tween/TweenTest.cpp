/*
 * Checks the easing curves as plain functions, then drives tweens and sequences through a Runtime
 * and reads the values they write. A tween is built by a Tweens call, shaped by chained setters,
 * and then moved on by each Tick, so every timed check first runs a number of frames through the
 * Frames helper. The tests share one pattern: set a start value, start the tween, advance to a
 * known moment and compare with the value worked out by hand. Targets are either a component or a
 * getter and setter pair over a local variable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// Used for the expected sine values alone; the curves under test are reached through EaseValue.
constexpr float kPi = 3.14159265358979f;

// Runs frames of `dt` until `seconds` of unscaled time have passed.
void Frames(Runtime& rt, float seconds, float dt = 0.05f) {
    // Rounds to the nearest frame, because a quotient that comes out just under a whole number
    // would lose a frame if it were cut off. With the default dt, 0.25 s is 5 frames.
    const int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i)
        rt.Tick(dt);
}

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(Ease, SampledValuesMatchTheirCurves) {
    const float back = 1.70158f;
    // An in-out curve at 0.25 is half its in curve at 0.5, so InOutCubic gives 0.125 / 2 = 0.0625.
    // InBack at 0.5 comes to 0.25 * (1.35079 - 1.70158) = -0.088, so an eased value can leave the
    // range 0 to 1. OutBounce at 0.5 is 0.7656, and InBounce is 1 minus that, since 0.5 mirrors
    // onto itself.
    const std::vector<EaseCase> cases = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1 - std::cos(kPi / 4)},
        {Ease::OutSine, 0.5f, std::sin(kPi / 4)},
        {Ease::InOutSine, 0.25f, (1 - std::cos(kPi * 0.25f)) / 2},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InExpo, 0.5f, std::pow(2.0f, -5.0f)},
        {Ease::OutExpo, 0.5f, 1 - std::pow(2.0f, -5.0f)},
        {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InBack, 0.5f, 0.25f * ((back + 1) * 0.5f - back)},
        {Ease::OutBounce, 0.5f, 7.5625f * std::pow(0.5f - 1.5f / 2.75f, 2.0f) + 0.75f},
        {Ease::InBounce, 0.5f, 1 - (7.5625f * std::pow(0.5f - 1.5f / 2.75f, 2.0f) + 0.75f)},
        {Ease::OutElastic, 1.0f, 1.0f},
        {Ease::InElastic, 0.0f, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndMirrorsItsPair) {
    // Walks the enum by number, so it relies on the values from Linear to InOutBounce having no
    // gaps. A curve added in that range is covered without a change here.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const Ease ease = static_cast<Ease>(e);
        EXPECT_NEAR(EaseValue(ease, 0), 0, 1e-5f) << e;
        EXPECT_NEAR(EaseValue(ease, 1), 1, 1e-5f) << e;
    }
    // In / Out / InOut come in triples after Linear: out(t) = 1 - in(1 - t); in-out is point symmetric.
    for (int e = static_cast<int>(Ease::InSine); e <= static_cast<int>(Ease::InBounce); e += 3) {
        // The casts depend on the order In, Out, InOut within each group of three; a value
        // inserted in the middle of a group would pair the wrong curves from there on.
        const Ease in = static_cast<Ease>(e), out = static_cast<Ease>(e + 1),
                   inOut = static_cast<Ease>(e + 2);
        for (float t : {0.1f, 0.3f, 0.6f, 0.85f}) {
            EXPECT_NEAR(EaseValue(out, t), 1 - EaseValue(in, 1 - t), 1e-4f) << e << " t " << t;
            EXPECT_NEAR(EaseValue(inOut, t) + EaseValue(inOut, 1 - t), 1, 1e-4f) << e << " t " << t;
        }
    }
}

TEST(Ease, UnsetUsesTheDefault) {
    EXPECT_NEAR(EaseValue(Ease::Unset, 0.5f), EaseValue(Ease::OutQuad, 0.5f), 1e-6f);
    // The default ease is shared by later tweens that name no ease, so the test puts OutQuad back
    // at the end. At 0.5 the two defaults are easy to tell apart: OutQuad gives 0.75 and Linear
    // 0.5.
    Tweens::SetDefaultEase(Ease::Linear);
    EXPECT_NEAR(EaseValue(Ease::Unset, 0.5f), 0.5f, 1e-6f);
    Tweens::SetDefaultEase(Ease::OutQuad);
}

// Members are initialised in the order they are declared, and that order matters: the Runtime
// exists before the object is created, and t is read from go. The fixture holds plain pointers and
// deletes neither.
class TweenFixture : public ::testing::Test {
protected:
    Runtime rt;
    GameObject* go = GameObject::Create("tweened");
    Transform* t = go->transform();
};

TEST_F(TweenFixture, MoveSamplesFollowTheEaseAndEndExactly) {
    struct Case {
        Ease ease;
        std::vector<std::pair<float, float>> samples;  // seconds, expected x
    };
    // Expected x is 10 times the eased fraction: OutCubic at half time is 1 - 0.125 = 0.875, so
    // 8.75. The linear sample at 1.5 s checks that the value holds after the end.
    const std::vector<Case> cases = {
        {Ease::Linear, {{0.25f, 2.5f}, {0.5f, 5}, {1.0f, 10}, {1.5f, 10}}},
        {Ease::InQuad, {{0.5f, 2.5f}, {1.0f, 10}}},
        {Ease::OutCubic, {{0.5f, 8.75f}, {1.0f, 10}}},
    };
    for (const auto& c : cases) {
        // The case before leaves x at 10, which would make the next move start at its own target.
        t->SetLocalPosition({0, 0, 0});
        Tween tw = Tweens::LocalMove(t, {10, 0, 0}, 1.0f).SetEase(c.ease);
        float now = 0;
        for (auto [at, x] : c.samples) {
            // Samples hold times since the start of the tween, so the helper is given just the
            // difference from the last one.
            Frames(rt, at - now);
            now = at;
            EXPECT_NEAR(t->LocalPosition().x, x, 1e-3f)
                << "ease " << static_cast<int>(c.ease) << " at " << at;
        }
        EXPECT_FALSE(tw.IsActive());  // auto-killed at its end
    }
}

TEST_F(TweenFixture, LoopsRestartOrYoyo) {
    struct Case {
        LoopType type;
        std::vector<std::pair<float, float>> samples;
    };
    // Both types are at 1 after the first second. At 1.25 s Restart is a quarter of the way up
    // again, while Yoyo has come down a quarter to 0.75 and so ends its second loop at 0.
    const std::vector<Case> cases = {
        {LoopType::Restart, {{0.5f, 0.5f}, {1.25f, 0.25f}, {1.75f, 0.75f}, {2.0f, 1.0f}}},
        {LoopType::Yoyo, {{0.5f, 0.5f}, {1.25f, 0.75f}, {1.75f, 0.25f}, {2.0f, 0.0f}}},
    };
    for (const auto& c : cases) {
        float v = 0;
        int completes = 0, steps = 0;
        // The getter supplies the start value and the setter receives each new one; v must outlive
        // the tween because both lambdas hold it by reference.
        Tweens::Float([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
            .SetEase(Ease::Linear)
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        float now = 0;
        for (auto [at, expected] : c.samples) {
            Frames(rt, at - now);
            now = at;
            EXPECT_NEAR(v, expected, 1e-3f) << "loop type " << static_cast<int>(c.type) << " at " << at;
        }
        // A further second past the end shows that completion fires once and is not repeated on
        // later frames.
        Frames(rt, 1.0f);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(steps, 1);  // one loop boundary crossed before the end
    }
}

TEST_F(TweenFixture, InfiniteYoyoKeepsGoingBackAndForth) {
    float v = 0;
    // A loop count of -1 means no end. The value moves 0.2 a frame here, so even the wide
    // tolerance of 0.01 would catch a slip of one frame.
    Tween tw = Tweens::Float([&] { return v; }, [&](float x) { v = x; }, 2.0f, 0.5f)
                   .SetEase(Ease::Linear)
                   .SetLoops(-1, LoopType::Yoyo);
    Frames(rt, 10.25f);  // 20 half-seconds and a quarter: an even loop, going up
    EXPECT_NEAR(v, 1.0f, 1e-2f);
    // One more half-second makes 21 full loops, an odd number, so the value is halfway down from
    // 2, which is again 1.
    Frames(rt, 0.5f);
    EXPECT_NEAR(v, 1.0f, 1e-2f);  // now on the way down
    EXPECT_TRUE(tw.IsPlaying());
}

TEST_F(TweenFixture, RelativeTweensAddToTheStartValue) {
    t->SetLocalPosition({2, 1, 0});
    // Half of 5 added to the start of 2 gives 4.5. The y part of the offset is 0, so y must stay
    // at 1; taken as an absolute target it would fall to 0.
    Tweens::LocalMove(t, {5, 0, 0}, 0.5f).SetRelative().SetEase(Ease::Linear);
    Frames(rt, 0.25f);
    EXPECT_NEAR(t->LocalPosition().x, 4.5f, 1e-3f);
    Frames(rt, 0.5f);
    EXPECT_NEAR(t->LocalPosition().x, 7, 1e-4f);
    EXPECT_NEAR(t->LocalPosition().y, 1, 1e-4f);

    // In a relative sequence each step adds to the value at which that step starts.
    t->SetLocalScale(Vector3(1));
    Sequence s = Tweens::NewSequence();
    // SetRelative is called on the sequence after both steps were added and still has to reach
    // them. The scale goes 1, 1.2, 1.5; with absolute targets it would end at 0.3.
    s.Append(Tweens::Scale(t, 0.2f, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::Scale(t, 0.3f, 0.5f).SetEase(Ease::Linear))
        .SetRelative();
    Frames(rt, 0.5f);
    EXPECT_NEAR(t->LocalScale().x, 1.2f, 1e-3f);
    Frames(rt, 0.5f);
    EXPECT_NEAR(t->LocalScale().x, 1.5f, 1e-3f);
}

TEST_F(TweenFixture, RealTimeTweensRunAtTimeScaleZeroAndGameTimeOnesWait) {
    Time::SetTimeScale(0);
    float game = 0, real = 0;
    Tweens::Float([&] { return game; }, [&](float x) { game = x; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    // SetUpdate(true) puts this tween on unscaled time, which goes on while the time scale is 0.
    Tweens::Float([&] { return real; }, [&](float x) { real = x; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    Frames(rt, 0.5f);
    EXPECT_EQ(game, 0.0f);
    EXPECT_NEAR(real, 0.5f, 1e-3f);
    Time::SetTimeScale(0.5f);
    // One real second at half speed is 0.5 s of game time. The real-time tween had half its length
    // left, so it ends on the way and stays at 1.
    Frames(rt, 1.0f);
    EXPECT_NEAR(game, 0.5f, 1e-3f);
    EXPECT_NEAR(real, 1.0f, 1e-4f);
}

TEST_F(TweenFixture, DelayHoldsTheStartValueUntilItRunsOut) {
    t->SetLocalPosition({0, 0, 0});
    Tweens::LocalMove(t, {0, 4, 0}, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    t->SetLocalPosition({0, 2, 0});  // moved before the tween starts: its start is read when it starts
    Frames(rt, 0.5f);
    EXPECT_NEAR(t->LocalPosition().y, 2, 1e-4f);
    // Halfway from the start read at 2 to the target 4 is 3. A start read at creation, when y was
    // 0, would give 2.
    Frames(rt, 0.5f);
    EXPECT_NEAR(t->LocalPosition().y, 3, 1e-3f);
}

TEST_F(TweenFixture, KillCompleteAndKillByTarget) {
    int completes = 0, kills = 0;
    Tween a =
        Tweens::LocalMove(t, {10, 0, 0}, 1.0f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Frames(rt, 0.1f);
    // Complete jumps to the exact end value, fires OnComplete and then, as auto-kill is on, ends
    // the tween and fires OnKill. The tween was just 0.1 s into its second.
    a.Complete();
    EXPECT_EQ(t->LocalPosition().x, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(a.IsActive());
    a.Complete();  // a dead handle does nothing
    EXPECT_EQ(completes, 1);

    // No frame runs between these tweens and the Kill, so the scale has to be still 1 afterwards.
    Tweens::Scale(t, 3.0f, 1.0f);
    Tweens::LocalMove(t, {0, 0, 0}, 1.0f).OnComplete([&] { ++completes; });
    float other = 0;
    Tween untouched = Tweens::Float([&] { return other; }, [&](float x) { other = x; }, 1.0f, 1.0f);
    // Kill by target matches the two tweens on the transform. The Float tween works through
    // lambdas, is not tied to t, and runs on to its end.
    EXPECT_EQ(Tweens::Kill(t), 2);
    Frames(rt, 1.0f);
    EXPECT_EQ(completes, 1);  // killed without completing
    EXPECT_EQ(t->LocalScale().x, 1.0f);
    EXPECT_NEAR(other, 1.0f, 1e-5f);
    EXPECT_FALSE(untouched.IsActive());

    Tween b = Tweens::LocalMove(t, {5, 0, 0}, 1.0f).OnComplete([&] { ++completes; });
    // With true as the second argument, Kill finishes each match first: x lands on 5 from 10 and
    // OnComplete fires, unlike the plain Kill above.
    EXPECT_EQ(Tweens::Kill(t, true), 1);
    EXPECT_EQ(t->LocalPosition().x, 5);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenFixture, ATweenEndsQuietlyWhenItsTargetIsDestroyed) {
    int completes = 0;
    Tween tw = Tweens::LocalMove(t, {10, 0, 0}, 1.0f).OnComplete([&] { ++completes; });
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(t, 2.0f, 0.5f)).AppendCallback([&] { ++completes; });
    Frames(rt, 0.2f);
    Object::Destroy(go);
    Frames(rt, 2.0f);  // the sequence's callback still fires; its tween just stops moving the dead object
    EXPECT_FALSE(tw.IsActive());
    // The one completion is the sequence's callback at 0.5 s. The plain move was cut off with its
    // target and must not report that it completed.
    EXPECT_EQ(completes, 1);
    // Nothing may stay behind in the list of running tweens, neither the cut-off move nor the
    // finished sequence.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenFixture, SequenceAppendJoinInsertIntervalAndCallbacks) {
    float a = 0, b = 0, c = 0;
    std::vector<std::string> calls;
    // Both lambdas refer to the caller's variable, not to the parameter, so a, b and c have to
    // live as long as the sequence.
    auto tf = [](float& v, float to, float d) {
        return Tweens::Float([&v] { return v; }, [&v](float x) { v = x; }, to, d).SetEase(Ease::Linear);
    };
    // Append places a step at the current end, Join starts it together with the step appended
    // last, and InsertCallback takes a time from the start of the sequence. The length is 1 + 0.5
    // + 1 = 2.5: the joined step and the inserted callback lie inside it and add nothing.
    Sequence s = Tweens::NewSequence();
    s.Append(tf(a, 1, 1.0f))   // 0 .. 1
        .Join(tf(b, 1, 0.5f))  // 0 .. 0.5
        .AppendInterval(0.5f)  // 1 .. 1.5
        .AppendCallback([&] { calls.push_back("at 1.5"); })
        .Append(tf(c, 1, 1.0f))  // 1.5 .. 2.5
        .InsertCallback(0.25f, [&] { calls.push_back("at 0.25"); })
        .OnComplete([&] { calls.push_back("done"); });
    EXPECT_NEAR(s.Duration(), 2.5f, 1e-5f);
    Frames(rt, 0.5f);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_NEAR(b, 1.0f, 1e-3f);
    EXPECT_EQ(c, 0.0f);
    // The clock is now at 2.0 s, half a second into the last step.
    Frames(rt, 1.5f);
    EXPECT_NEAR(a, 1.0f, 1e-4f);
    EXPECT_NEAR(c, 0.5f, 1e-3f);
    Frames(rt, 1.0f);
    EXPECT_NEAR(c, 1.0f, 1e-4f);
    // Callbacks fire by their time and not in the order they were added: the one at 0.25 s was
    // added last.
    EXPECT_EQ(calls, (std::vector<std::string>{"at 0.25", "at 1.5", "done"}));
}

TEST_F(TweenFixture, KeptSequencePlaysBackwardsToItsStartAndRestarts) {
    t->SetLocalScale(Vector3(1));
    int rewinds = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(t, 0.0f, 0.1f).SetEase(Ease::Linear))
        .Append(Tweens::Scale(t, 2.0f, 0.4f).SetEase(Ease::Linear))
        .SetAutoKill(false)
        .OnRewind([&] { ++rewinds; });
    // A new sequence plays by itself, so the pause must come before the first frame.
    s.Pause();
    Frames(rt, 0.5f);
    EXPECT_EQ(t->LocalScale().x, 1.0f);  // paused: untouched
    s.Play();
    Frames(rt, 0.6f);
    EXPECT_NEAR(t->LocalScale().x, 2.0f, 1e-4f);
    EXPECT_TRUE(s.IsActive());
    // Playback turns round at the end of the 0.5 s sequence, not at the 0.6 s that were run. Going
    // back 0.3 s gives 0.2 s, a quarter into the second step, so 2 * 0.25 = 0.5.
    s.PlayBackwards();
    Frames(rt, 0.3f);
    EXPECT_NEAR(t->LocalScale().x, 0.5f, 1e-3f);  // 0.1 s into the second step
    // Just 0.2 s were left, so the run passes the start: the scale stops at its first value and
    // OnRewind fires once.
    Frames(rt, 0.3f);
    EXPECT_NEAR(t->LocalScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(rewinds, 1);
    s.Restart();
    Frames(rt, 0.1f);
    EXPECT_NEAR(t->LocalScale().x, 0.0f, 1e-4f);  // start values are kept from the first run
}

TEST_F(TweenFixture, UiTargetsFadeTintAndFill) {
    auto* group = go->AddComponent<CanvasGroup>();
    auto* image = go->AddComponent<Image>();
    image->SetType(ImageType::Filled);
    image->SetFillAmount(0);
    Tweens::Fade(group, 0.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::Tint(image, Color(0, 0, 1, 1), 1.0f).SetEase(Ease::Linear);
    Tweens::Fill(image, 0.8f, 1.0f).SetEase(Ease::InOutSine);
    // Each tween starts from what its component holds: alpha from 1, red from 1. Blue is 1 at both
    // ends and must not move. InOutSine is exactly one half at half time, which gives 0.8 / 2 =
    // 0.4.
    Frames(rt, 0.5f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-3f);
    EXPECT_NEAR(image->GetColor().r, 0.5f, 1e-3f);
    EXPECT_NEAR(image->GetColor().b, 1.0f, 1e-3f);
    EXPECT_NEAR(image->FillAmount(), 0.4f, 1e-3f);
    Frames(rt, 0.5f);
    EXPECT_NEAR(group->Alpha(), 0.0f, 1e-5f);
    EXPECT_NEAR(image->FillAmount(), 0.8f, 1e-5f);
}

TEST_F(TweenFixture, RotateTakesTheShortWayRound) {
    t->SetLocalEulerAngles({0, 0, 350});
    Tweens::LocalRotate(t, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    // From 350 to 10 degrees is 20 degrees through 0, so halfway is 0. Blending the raw angles
    // would pass through 180 instead.
    Frames(rt, 0.5f);
    EXPECT_NEAR(math::Angle(t->LocalRotation(), math::Euler(0, 0, 0)), 0, 0.05f);
}

TEST_F(TweenFixture, CallbacksMayKillAndStartTweens) {
    float v = 0, w = 0;
    // Declared before it is assigned so that the callback can capture it by reference; the
    // callback runs in a later frame, when the handle is set.
    Tween first;
    first = Tweens::Float([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.2f).OnUpdate([&] {
        if (v > 0.5f) {
            // This changes the set of running tweens while it is being updated. The killed tween
            // must not call back again, or it would start a second w tween and v would go on to 1.
            first.Kill();
            Tweens::Float([&] { return w; }, [&](float x) { w = x; }, 1.0f, 0.2f);
        }
    });
    Frames(rt, 1.0f);
    EXPECT_LT(v, 1.0f);
    EXPECT_NEAR(w, 1.0f, 1e-5f);
}

}  // namespace
