// Routines: timed waits under the time scale, stopping, dying with their owner, awaiting each other,
// failures.
#include <stdexcept>
#include <string>

#include "engine/core/CoreTestSupport.h"
#include "engine/core/Ref.h"

using namespace engine;
using coretest::Probe;
using coretest::Rec;
using coretest::Repeat;
using coretest::Take;

namespace {

/// Writes "<label>@<frame>" when `wait` completes.
template <class W>
Routine Stamp(std::string label, W wait) {
    // The label and the wait are taken by value, so they live in the coroutine's frame after the
    // call returns; awaiting a copy leaves the parameter itself unchanged.
    co_await W(wait);
    Rec(label + "@" + std::to_string(Time::FrameCount()));
}

class RoutineTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        owner = Spawn("owner");
        owner->quiet = true;
        other = Spawn("other");
        other->quiet = true;
        // Discards what spawning the two probes recorded, so each test compares only its own
        // trace.
        Take();
    }
    Probe* owner = nullptr;
    Probe* other = nullptr;
};

TEST_F(RoutineTest, AtTimeScaleZeroScaledWaitsFreezeAndRealTimeWaitsGoOn) {
    owner->StartCoroutine(Stamp("scaled", WaitForSeconds(0.5f)));
    owner->StartCoroutine(Stamp("real", WaitForSecondsRealtime(0.5f)));
    Time::SetTimeScale(0);
    // 14 frames are 1.75 s of real time. The real-time wait needs 0.5 / 0.125 = 4 frames; the
    // scaled wait gets no time at all. With the scale back at 1 it needs 4 frames, so it ends at
    // 14 + 4 = 18.
    Frames(14, 0.125f);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_EQ(Time::UnscaledDeltaTime(), 0.125f);
    EXPECT_EQ(Time::GameTime(), 0.0f);
    EXPECT_EQ(Time::PhysicsStepCount(), 0);
    EXPECT_EQ(Take(), "real@4");
    Time::SetTimeScale(1);
    Frames(4, 0.125f);
    EXPECT_EQ(Take(), "scaled@18");
}

TEST_F(RoutineTest, ChangingTheTimeScaleMidWaitStretchesTheRestOfIt) {
    struct Case {
        float scale;
        int frame;  // a 1 s wait, frames of 0.125 s, the scale changed after 4 frames (0.5 s)
    };
    // Half a second is left when the scale changes. At 0.5 a frame brings 0.0625 s, so 8 more
    // frames are needed and 4 + 8 = 12. At 0.25 it takes 16 more, at 2.0 only 2. These fractions
    // are exact in binary, so the frame numbers do not depend on rounding.
    const Case cases[] = {{1.0f, 8}, {0.5f, 12}, {0.25f, 20}, {2.0f, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        Time::SetTimeScale(1);
        owner->StartCoroutine(Stamp("w", WaitForSeconds(1.0f)));
        const int64_t start = Time::FrameCount();
        Frames(4, 0.125f);
        Time::SetTimeScale(c.scale);
        Frames(30, 0.125f);
        EXPECT_EQ(Take(), "w@" + std::to_string(start + c.frame));
    }
}

TEST_F(RoutineTest, StopOneOrAllOfAnOwnersRoutines) {
    RoutineHandle h1 = owner->StartCoroutine(Repeat("o1", NextFrame{}));
    RoutineHandle h2 = owner->StartCoroutine(Repeat("o2", NextFrame{}));
    other->StartCoroutine(Repeat("x", NextFrame{}));
    EXPECT_TRUE(h1.IsRunning());
    Frame(0.125f);
    owner->StopCoroutine(h1);
    EXPECT_FALSE(h1.IsRunning());
    EXPECT_TRUE(h2.IsRunning());
    Frame(0.125f);
    owner->StopAllCoroutines();
    EXPECT_FALSE(h2.IsRunning());
    Frame(0.125f);
    owner->StopCoroutine(h1);  // stopping twice, or an empty handle, is harmless
    owner->StopCoroutine(RoutineHandle{});
    // F1 marks the first frame. o1 is gone from the second and o2 from the third, while the other
    // owner's x goes on.
    EXPECT_EQ(Take(), "F1 o1 o2 x F2 o2 x F3 x");
    EXPECT_EQ(runtime.Routines().CountFor(owner), 0);
    EXPECT_EQ(runtime.Routines().CountFor(other), 1);
}

Routine StopsItself(Probe* p) {
    Rec("a");
    co_await NextFrame{};
    Rec("b");
    // Stopping cannot cut off code that is now running, so c is still recorded; the next wait is
    // where the routine ends.
    p->StopAllCoroutines();
    Rec("c");  // runs on to its next wait, which never ends
    co_await NextFrame{};
    Rec("never");
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
    RoutineHandle h = owner->StartCoroutine(StopsItself(owner));
    Frame(0.125f);
    Frame(0.125f);
    // The a comes before F1 because StartCoroutine runs the routine up to its first wait at once.
    EXPECT_EQ(Take(), "a F1 b c F2");
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, ARoutineDiesWithItsComponentOrObject) {
    struct Case {
        const char* name;
        void (*kill)(Probe*);
        const char* expected;  // a deferred destroy leaves the routines their last frame
    };
    // Destroy acts late: r is recorded in the first tick and again in the second, after which the
    // probe goes. DestroyImmediate and SetActive(false) act at once, so there is one r.
    // Deactivating gives no OnDestroy within the traced frames.
    const Case cases[] = {
        {"Destroy(component)", [](Probe* p) { Object::Destroy(p); },
         "p.Awake p.OnEnable p.Start r r p.OnDisable p.OnDestroy"},
        {"Destroy(object)", [](Probe* p) { Object::Destroy(p->gameObject()); },
         "p.Awake p.OnEnable p.Start r r p.OnDisable p.OnDestroy"},
        {"Destroy(parent)", [](Probe* p) { Object::Destroy(p->transform()->Parent()->gameObject()); },
         "p.Awake p.OnEnable p.Start r r p.OnDisable p.OnDestroy"},
        {"DestroyImmediate(component)", [](Probe* p) { Object::DestroyImmediate(p); },
         "p.Awake p.OnEnable p.Start r p.OnDisable p.OnDestroy"},
        {"SetActive(false)", [](Probe* p) { p->gameObject()->SetActive(false); },
         "p.Awake p.OnEnable p.Start r p.OnDisable"},
        {"parent SetActive(false)",
         [](Probe* p) { p->transform()->Parent()->gameObject()->SetActive(false); },
         "p.Awake p.OnEnable p.Start r p.OnDisable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<GameObject> parent = GameObject::Create("parent");
        Probe* p = Spawn("p", parent.Get());
        p->traceUpdates = false;
        p->StartCoroutine(Repeat("r", NextFrame{}));
        // Due in the third frame, one frame after a deferred destroy has run.
        RoutineHandle h = p->StartCoroutine(Stamp("s", WaitForSeconds(0.375f)));
        runtime.Tick(0.125f);
        c.kill(p);
        runtime.Tick(0.125f);
        runtime.Tick(0.125f);
        runtime.Tick(0.125f);
        EXPECT_EQ(Take(), c.expected);
        EXPECT_FALSE(h.IsRunning());
        EXPECT_EQ(runtime.Routines().RunningCount(), 0);
        // Cases that leave the parent alive clean up here; the next Take() discards the events
        // this causes.
        if (parent) Object::DestroyImmediate(parent.Get());
        Take();
    }
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectFailsWithAnErrorLine) {
    owner->gameObject()->SetActive(false);
    RoutineHandle h = owner->StartCoroutine(Repeat("r", NextFrame{}));
    EXPECT_FALSE(h.Valid());
    EXPECT_TRUE(log.Contains("Coroutine couldn't be started because the game object 'owner' is inactive!",
                             LogLevel::Error));
    // Activating the object later must not start the refused routine after all.
    owner->gameObject()->SetActive(true);
    EXPECT_FALSE(h.IsRunning());
    Frames(2, 0.125f);
    EXPECT_EQ(Take(), "");
}

Routine Inner(std::string label, int frames) {
    // With 0 frames there is no wait, so the routine ends during its first run.
    for (int i = 0; i < frames; ++i)
        co_await NextFrame{};
    Rec(label + " done@" + std::to_string(Time::FrameCount()));
}

Routine AwaitsHandle(Probe* p, int frames) {
    RoutineHandle h = p->StartCoroutine(Inner("inner", frames));
    co_await h;
    Rec("outer@" + std::to_string(Time::FrameCount()));
}

Routine AwaitsNested(int frames) {
    co_await Inner("nested", frames);
    Rec("outer@" + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, ARoutineAwaitingAnotherResumesTheMomentItEnds) {
    struct Case {
        const char* name;
        std::function<Routine(Probe*)> make;
        const char* expected;
    };
    // The routine starts after tick 1, so two waited frames end at frame 3. With 0 frames the
    // inner one ends during the start, still in frame 1, and awaiting it does not cost the outer
    // one a frame.
    const Case cases[] = {
        {"handle", [](Probe* p) { return AwaitsHandle(p, 2); }, "inner done@3 outer@3"},
        {"nested", [](Probe*) { return AwaitsNested(2); }, "nested done@3 outer@3"},
        {"handle of an ended routine", [](Probe* p) { return AwaitsHandle(p, 0); }, "inner done@1 outer@1"},
        {"nested that never waits", [](Probe*) { return AwaitsNested(0); }, "nested done@1 outer@1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new runtime for each case starts the frame count afresh, which lets the expected
        // strings hold fixed frame numbers.
        Runtime rt;
        rt.CreateScene("Case");
        Probe* p = GameObject::Create("p")->AddComponent<Probe>();
        p->traceUpdates = false;
        rt.Tick(0.125f);  // Start
        Take();
        p->StartCoroutine(c.make(p));
        rt.Tick(0.125f);
        rt.Tick(0.125f);
        rt.Tick(0.125f);
        EXPECT_EQ(Take(), c.expected);
    }
}

Routine WaitsFor(std::string label, RoutineHandle h) {
    co_await h;
    Rec(label);
}

TEST_F(RoutineTest, AWaiterOfAStoppedRoutineGoesOnAsIfItHadEnded) {
    RoutineHandle target = owner->StartCoroutine(Repeat("t", WaitForSeconds(10.0f)));
    other->StartCoroutine(WaitsFor("waiter", target));
    Frame(0.125f);
    owner->StopCoroutine(target);
    // No second frame mark stands before waiter: stopping the target resumes its waiter at once,
    // without another tick.
    EXPECT_EQ(Take(), "F1 waiter");

    RoutineHandle self = owner->StartCoroutine(StopsItself(owner));
    other->StartCoroutine(WaitsFor("self waiter", self));
    Frame(0.125f);
    // Here the waiter goes on only once the stopped routine has run to its next wait, after c but
    // in the same frame.
    EXPECT_EQ(Take(), "a F2 b c self waiter");
}

TEST_F(RoutineTest, RoutinesOfAnOwnerThatGoesAwayAllStopBeforeAnyOfThemRunsAgain) {
    struct Case {
        const char* name;
        void (*kill)(Probe*);
    };
    const Case cases[] = {
        {"deactivated", [](Probe* p) { p->gameObject()->SetActive(false); }},
        {"destroyed", [](Probe* p) { Object::DestroyImmediate(p->gameObject()); }},
        {"stop all", [](Probe* p) { p->StopAllCoroutines(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Probe* p = Spawn("p");
        p->traceUpdates = false;
        Ref<Probe> alive = p;
        RoutineHandle first = p->StartCoroutine(Repeat("first", WaitForSeconds(10.0f)));
        // This routine waits for another of the same owner. Stopping a routine resumes its waiter,
        // as the test above shows, so stopping them one by one would let this one run on an owner
        // that is going away.
        p->StartCoroutine(WaitsFor("second resumed", first));
        runtime.Tick(0.125f);
        Take();
        c.kill(p);
        runtime.Tick(0.125f);
        const std::string trace = Take();
        EXPECT_EQ(trace.find("second resumed"), std::string::npos) << trace;
        EXPECT_EQ(runtime.Routines().RunningCount(), 0);
        if (alive) Object::DestroyImmediate(alive->gameObject());
        Take();
    }
}

Routine Throws(bool atOnce) {
    if (!atOnce) co_await NextFrame{};
    throw std::runtime_error("boom");
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndTheOthersGoOn) {
    owner->StartCoroutine(Repeat("steady", NextFrame{}, 3));
    RoutineHandle late = owner->StartCoroutine(Throws(false));
    // Throws inside this call; the error is logged and the caller gets a handle that is not
    // running.
    RoutineHandle early = owner->StartCoroutine(Throws(true));
    EXPECT_FALSE(early.IsRunning());
    EXPECT_TRUE(late.IsRunning());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    Frame(0.125f);
    Frame(0.125f);
    Frame(0.125f);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("failed: boom", LogLevel::Error));
    EXPECT_FALSE(late.IsRunning());
    EXPECT_EQ(Take(), "F1 steady F2 steady F3 steady");
}

TEST_F(RoutineTest, WaitUntilIsCheckedOncePerFrame) {
    // The condition holds references to these locals, so they must live until the wait is over.
    int checks = 0;
    bool open = false;
    owner->StartCoroutine(Stamp("until", WaitUntil([&] {
                                    checks++;
                                    return open;
                                })));
    EXPECT_EQ(checks, 1);
    Frames(3, 0.125f);
    // One check at the start plus one in each of three frames. The fourth frame makes the fifth
    // check, finds it true and ends the wait, so the last frame adds none.
    EXPECT_EQ(checks, 4);
    open = true;
    Frames(2, 0.125f);
    EXPECT_EQ(checks, 5);
    EXPECT_EQ(Take(), "until@4");
}

}  // namespace
