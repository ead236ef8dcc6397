/*
 * Checks small helpers on their own: random ranges, rounding, colour steps, shuffling, routines
 * kept per owner, and objects that outlive a scene. The value helpers are called directly, with
 * the random generator seeded first where chance is involved. The routine tests need a running
 * engine, so their fixture loads a scene with one host object and moves time on by ticks. A
 * routine is registered under its owner's address and runs on the current scene's host, so it ends
 * when it is stopped, replaced, or its host is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/Frame/DontDestroy.h"
#include "game/Frame/GameSettingsBeahviour.h"
#include "game/Frame/IntTool.h"
#include "game/Frame/ListSupport.h"
#include "game/Frame/MaterialChanger.h"
#include "game/Frame/MinMaxValue.h"
#include "game/Frame/RoutineSupport.h"

using engine::Color;
using engine::GameObject;
using engine::Runtime;
using game::RoutineSupport;

// ------------------------------------------------------------------ value helpers

TEST(MinMaxValue, ValuesStayInTheClosedRangeAndReachBothEnds) {
    // A fixed seed makes the draws the same on each run, so the check that all values turn up
    // cannot fail by chance now and then.
    engine::Random::InitState(7);
    game::MinMaxValue fixed{3, 3};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(fixed.Value(), 3);
    game::MinMaxValue range{1, 3};
    std::set<int> seen;
    for (int i = 0; i < 300; ++i)
        seen.insert(range.Value());
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    // Count is the distance between the ends, 3 - 1 = 2, and not the number of possible values,
    // which is three.
    EXPECT_EQ(range.Count(), 2);
    game::MinMaxFloatValue f{0.5f, 1.5f};
    for (int i = 0; i < 100; ++i) {
        const float v = f.Value();
        EXPECT_GE(v, 0.5f);
        EXPECT_LE(v, 1.5f);
    }
    EXPECT_FLOAT_EQ(f.Count(), 1.0f);
}

TEST(IntTool, RoundsTowardZeroToAMultiple) {
    // Results go towards zero on both sides, so -17 gives -15 and not -20. A denominator of 0
    // gives the value back unchanged instead of dividing by it.
    struct {
        int value, denominator, expected;
    } cases[] = {{17, 5, 15}, {-17, 5, -15}, {15, 5, 15}, {4, 5, 0}, {-4, 5, 0}, {123, 10, 120}, {9, 0, 9}};
    for (const auto& c : cases)
        EXPECT_EQ(game::IntTool::Round(c.value, c.denominator), c.expected)
            << c.value << " / " << c.denominator;
}

TEST(MaterialChanger, MoveTowardsStepsEachChannelAndLandsExactly) {
    // Blue is only 0.05 from its target, less than the step of 0.1, so it must stop at the target
    // and not overshoot to 0.6.
    const Color from{0, 1, 0.5f, 1}, to{1, 0, 0.55f, 0};
    const Color once = game::MaterialChanger::MoveTowards(from, to, 0.1f);
    EXPECT_FLOAT_EQ(once.r, 0.1f);
    EXPECT_FLOAT_EQ(once.g, 0.9f);
    EXPECT_FLOAT_EQ(once.b, 0.55f) << "closer than the step: exactly the target";
    EXPECT_FLOAT_EQ(once.a, 0.9f);
    Color c = from;
    // The longest way is 1, about ten steps, so the remaining steps also show that a colour that
    // has arrived stays put. The comparison below is exact, with no tolerance.
    for (int i = 0; i < 20; ++i)
        c = game::MaterialChanger::MoveTowards(c, to, 0.1f);
    EXPECT_EQ(c, to);
}

TEST(MaterialChanger, GreyScaleIsOpaqueLuminance) {
    const Color g = game::MaterialChanger::ToGrayScale(Color(1, 0.5f, 0, 0.3f), 1);
    // Red counts in full and green by half, which makes 0.5925. Blue is 0 and adds nothing.
    EXPECT_FLOAT_EQ(g.r, 0.299f + 0.5f * 0.587f);
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
    EXPECT_FLOAT_EQ(g.a, 1);
    // White must stay 1, so the three channel weights have to add up to one.
    EXPECT_FLOAT_EQ(game::MaterialChanger::ToGrayScale(Color(1, 1, 1, 1), 1).r, 1);
}

TEST(ListSupport, ShuffleKeepsTheElementsAndFollowsTheGameSeed) {
    auto shuffled = [](uint32_t seed) {
        engine::Random::InitState(seed);
        std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
        // The list is shuffled in place; the call also returns it, as the short lists below show.
        game::ListSupport<int>::RandomizeList(v);
        return v;
    };
    auto a = shuffled(11);
    auto sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(shuffled(11), a) << "a seeded run shuffles the same way";
    bool anyDifferent = false;
    // A single seed could happen to leave the order as it was, so five are tried and one changed
    // order is enough.
    for (uint32_t s = 1; s < 6; ++s)
        anyDifferent |= shuffled(s) != std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_TRUE(anyDifferent);
    std::vector<int> one{9};
    EXPECT_EQ(game::ListSupport<int>::RandomizeList(one), std::vector<int>{9});
    std::vector<int> none;
    EXPECT_TRUE(game::ListSupport<int>::RandomizeList(none).empty());
}

// ------------------------------------------------------------------ routine support

namespace {

// The address of an Owner is the key under which its routine runs; the counter shows whether the
// routine is still being resumed.
struct Owner {
    int ticks = 0;
};

// Never finishes by itself, so it only ends by being stopped. It writes through the pointer on
// each resume, so the owner must outlive it.
engine::Routine CountFrames(Owner* o) {
    for (;;) {
        ++o->ticks;
        co_await engine::NextFrame();
    }
}

class RoutineSupportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each scene that is loaded gets its own host, which lets the tests tell a new host from
        // the old one by the scene's build index.
        _rt.SetSceneLoader({[](int, std::string&) { return true; },
                            [](Runtime& rt, int index) {
                                rt.CreateScene("Level", index, "regular");
                                Runtime::AwakeBatch batch;
                                GameObject::Create("Host")->AddComponent<RoutineSupport>();
                                return true;
                            }});
        ASSERT_TRUE(_rt.LoadSceneNow(1));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            _rt.Tick(1 / 60.0f);
    }
    Runtime _rt;
};

}  // namespace

TEST_F(RoutineSupportTest, ASecondStartForTheSameOwnerReplacesTheFirst) {
    Owner a, b;
    RoutineSupport::StartSupportRoutine(&a, CountFrames(&a));
    Frames(3);
    const int before = a.ticks;
    Owner* same = &a;
    // The key is still a, but the routine counts on b, so the two counters show which routine is
    // running.
    RoutineSupport::StartSupportRoutine(same, CountFrames(&b));  // the same owner, another routine
    Frames(5);
    EXPECT_EQ(a.ticks, before) << "the first routine was stopped";
    // At least five and not exactly five, so the test does not depend on whether a routine already
    // runs once when it is started.
    EXPECT_GE(b.ticks, 5);
    EXPECT_TRUE(RoutineSupport::IsRunning(&a));
    RoutineSupport::StopSupportRoutine(&a);
    const int stopped = b.ticks;
    Frames(3);
    EXPECT_EQ(b.ticks, stopped);
    EXPECT_FALSE(RoutineSupport::IsRunning(&a));
}

TEST_F(RoutineSupportTest, StopAllEndsEverythingDestroysTheHostAndRefusesLateStarts) {
    Owner a, b;
    RoutineSupport::StartSupportRoutine(&a, CountFrames(&a));
    RoutineSupport::StartSupportRoutine(&b, CountFrames(&b));
    Frames(2);
    RoutineSupport::StopAll();
    const int ta = a.ticks, tb = b.ticks;
    // Capturing starts after StopAll, so the error found below comes from the late start.
    engine::LogCapture log;
    Owner late;
    RoutineSupport::StartSupportRoutine(&late, CountFrames(&late));
    Frames(3);
    EXPECT_EQ(a.ticks, ta);
    EXPECT_EQ(b.ticks, tb);
    EXPECT_EQ(late.ticks, 0);
    EXPECT_TRUE(RoutineSupport::IsDestroyed());
    EXPECT_EQ(GameObject::Find("Host"), nullptr);
    EXPECT_TRUE(log.Contains("tries to start a routine", engine::LogLevel::Error));
}

TEST_F(RoutineSupportTest, TheNextScenesHostTakesOverAfterAStopOrAnUnload) {
    RoutineSupport::StopAll();
    _rt.LoadScene(2);
    // LoadScene only asks for the change, which the next tick carries out, so a frame must run
    // before the new host is looked up.
    Frames(1);
    ASSERT_NE(RoutineSupport::Instance(), nullptr) << "a new scene brings a new host";
    Owner a;
    RoutineSupport::StartSupportRoutine(&a, CountFrames(&a));
    Frames(2);
    EXPECT_GT(a.ticks, 0);
    // Without StopAll the host dies with its scene; the next one must not stay passive.
    _rt.LoadScene(3);
    Frames(1);
    ASSERT_NE(RoutineSupport::Instance(), nullptr);
    EXPECT_EQ(RoutineSupport::Instance()->gameObject()->GetScene()->BuildIndex(), 3);
    // Read after the scene change, so any further tick would mean that the routine had outlived
    // its host.
    const int t = a.ticks;
    Frames(2);
    EXPECT_EQ(a.ticks, t) << "routines of the old host died with it";
}

TEST_F(RoutineSupportTest, ASecondHostInTheSameSceneStaysPassive) {
    RoutineSupport* first = RoutineSupport::Instance();
    GameObject::Create("Extra")->AddComponent<RoutineSupport>();
    EXPECT_EQ(RoutineSupport::Instance(), first);
}

// ------------------------------------------------------------------ survivors

TEST(Survivors, DontDestroyAndTheSettingsHolderOutliveSceneLoads) {
    Runtime rt;
    rt.SetSceneLoader({[](int, std::string&) { return true; },
                       [](Runtime& r, int index) {
                           r.CreateScene("S", index, "start");
                           Runtime::AwakeBatch batch;
                           // Only scene 0 creates objects, so whatever is found after the move to
                           // scene 1 must have survived the change.
                           if (index == 0) {
                               GameObject::Create("Keeper")->AddComponent<game::DontDestroy>();
                               GameObject::Create("Settings")->AddComponent<game::GameSettingsBeahviour>();
                               GameObject::Create("Plain");
                           }
                           return true;
                       }});
    ASSERT_TRUE(rt.LoadSceneNow(0));
    rt.LoadScene(1);
    rt.Tick(1 / 60.0f);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_NE(GameObject::Find("Settings"), nullptr);
    // The plain object is the counter-check: it is gone, so the scene really was unloaded and the
    // other two were kept by their components.
    EXPECT_EQ(GameObject::Find("Plain"), nullptr);
    ASSERT_NE(game::GameSettingsBeahviour::Instance(), nullptr);
    EXPECT_EQ(game::GameSettingsBeahviour::Instance()->gameObject(), GameObject::Find("Settings"));
}
