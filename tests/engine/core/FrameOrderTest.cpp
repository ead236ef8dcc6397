// The order of callbacks and routine resumptions inside a frame and across physics steps.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/CoreTestSupport.h"

using namespace engine;
using coretest::Probe;
using coretest::Rec;
using coretest::Repeat;
using coretest::Take;

namespace {

class FrameOrder : public coretest::TracedCoreTest {};

TEST_F(FrameOrder, CallbacksAndEveryWaitAcrossFramesOwingZeroOneAndTwoSteps) {
    Probe* a = Spawn("a");
    // All four routines start in frame 1, one for each kind of wait, and each label shows where
    // its wait comes back. The timed one is limited to two rounds.
    a->start = [](Probe& p) {
        p.StartCoroutine(Repeat("a.next", NextFrame{}));
        p.StartCoroutine(Repeat("a.fixed", WaitForFixedUpdate{}));
        p.StartCoroutine(Repeat("a.eof", WaitForEndOfFrame{}));
        p.StartCoroutine(Repeat("a.sec", WaitForSeconds(0.5f), 2));
    };
    EXPECT_EQ(Take(), "a.Awake a.OnEnable");

    // Step length 0.25: the frames below owe 0, 2, 1, 1 and 0 steps.
    Frame(0.125f);
    // Time left over from a frame is carried on: 0.125 owes nothing, 0.625 owes two steps and
    // leaves 0.125, 0.25 owes one, 0.375 owes one and leaves 0.125, and 0.1875 owes none.
    Frame(0.5f);
    Frame(0.125f);
    Frame(0.375f);
    Frame(0.0625f);
    // The timed wait starts at 0.125 s and is due at 0.625 s, which F2 reaches exactly. The next
    // is due at 1.125 s, so F3 at 0.75 s passes without it and F4 brings it. The end-of-frame wait
    // already completes in F1, while the next-frame wait needs F2.
    EXPECT_EQ(Take(),
              "F1 a.Start a.Update a.LateUpdate [render] a.eof "
              "F2 a.FixedUpdate [step] a.fixed a.FixedUpdate [step] a.fixed "
              "a.Update a.next a.sec a.LateUpdate [render] a.eof "
              "F3 a.FixedUpdate [step] a.fixed a.Update a.next a.LateUpdate [render] a.eof "
              "F4 a.FixedUpdate [step] a.fixed a.Update a.next a.sec a.LateUpdate [render] a.eof "
              "F5 a.Update a.next a.LateUpdate [render] a.eof");
}

TEST_F(FrameOrder, StartRunsBeforeTheFirstFixedUpdateWhenAStepComesFirst) {
    Spawn("a");
    Spawn("b");
    Take();
    // A full 0.25 s in the very first frame makes a step due before any Update. Start has to run
    // ahead of it for both objects.
    Frame(0.25f);
    EXPECT_EQ(Take(),
              "F1 a.Start b.Start a.FixedUpdate b.FixedUpdate [step] a.Update b.Update "
              "a.LateUpdate b.LateUpdate [render]");
}

// Each case adds a component "b" from one callback of "a" in the first frame.
struct AddedDuring {
    const char* name;
    // Length of frame 1 in seconds. 0.125 owes no step, while 0.5 owes the two that the
    // FixedUpdate case needs.
    float firstFrame;
    // Puts the given action into one callback of a, so a single test body can serve every case.
    void (*hook)(Probe& a, std::function<void(Probe&)> act);
    const char* expected;
};

void ViaUpdate(Probe& a, std::function<void(Probe&)> act) {
    a.update = act;
}
void ViaFixedUpdate(Probe& a, std::function<void(Probe&)> act) {
    a.fixedUpdate = act;
}
void ViaLateUpdate(Probe& a, std::function<void(Probe&)> act) {
    a.lateUpdate = act;
}
void ViaStart(Probe& a, std::function<void(Probe&)> act) {
    a.start = act;
}

TEST_F(FrameOrder, ComponentAddedMidFrameStartsBeforeItsFirstUpdateOrStep) {
    // In the Update case b misses even the LateUpdate of F1, although that phase comes later. A
    // component joins the frame phases only after its Start, and new ones are started at the
    // beginning of a frame or before a step.
    const AddedDuring cases[] = {
        {"Update", 0.125f, ViaUpdate,
         "F1 a.Start a.Update b.Awake b.OnEnable a.LateUpdate [render] "
         "F2 b.Start a.FixedUpdate b.FixedUpdate [step] a.Update b.Update a.LateUpdate b.LateUpdate "
         "[render]"},
        {"LateUpdate", 0.125f, ViaLateUpdate,
         "F1 a.Start a.Update a.LateUpdate b.Awake b.OnEnable [render] "
         "F2 b.Start a.FixedUpdate b.FixedUpdate [step] a.Update b.Update a.LateUpdate b.LateUpdate "
         "[render]"},
        // Added in the first of two steps: started before the second, so it steps in it.
        {"FixedUpdate", 0.5f, ViaFixedUpdate,
         "F1 a.Start a.FixedUpdate b.Awake b.OnEnable [step] b.Start a.FixedUpdate b.FixedUpdate [step] "
         "a.Update b.Update a.LateUpdate b.LateUpdate [render] "
         "F2 a.FixedUpdate b.FixedUpdate [step] a.Update b.Update a.LateUpdate b.LateUpdate [render]"},
        // Added in a Start: it misses this frame's updates and starts with the next frame.
        {"Start", 0.125f, ViaStart,
         "F1 a.Start b.Awake b.OnEnable a.Update a.LateUpdate [render] "
         "F2 b.Start a.FixedUpdate b.FixedUpdate [step] a.Update b.Update a.LateUpdate b.LateUpdate "
         "[render]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // GameObject::Create takes no runtime, yet rt.Tick is what drives these objects, so rt and
        // its scene must exist before they are made.
        Runtime rt;  // a clean frame clock per case
        rt.CreateScene("Case");
        Time::SetFixedDeltaTime(0.25f);
        Time::SetMaximumDeltaTime(1.0f);
        rt.AddSubsystem<coretest::TraceSubsystem>();
        Probe* a = GameObject::Create("a")->AddComponent<Probe>();
        bool added = false;
        // Callbacks run again in later steps and frames, and the flag keeps the action from
        // creating a second b.
        c.hook(*a, [&added](Probe&) {
            if (added) return;
            added = true;
            GameObject::Create("b")->AddComponent<Probe>();
        });
        // Removes a's Awake and OnEnable lines, so that each expected trace can begin at F1.
        Take();
        Rec("F1");
        rt.Tick(c.firstFrame);
        Rec("F2");
        // Either way F2 owes exactly one step: 0.5 s has used up its two steps and needs another
        // 0.25 s, while 0.125 s needs only 0.125 s more.
        rt.Tick(c.firstFrame == 0.5f ? 0.25f : 0.125f);
        EXPECT_EQ(Take(), c.expected);
    }
}

// Where a routine started from Update (frame 1: no step; frame 2: one step; frame 3: none) comes back.
struct WaitCase {
    const char* name;
    // Builds the routine on demand, so it is created inside the callback that starts it and not
    // when the table is filled.
    std::function<Routine()> make;
    const char* expected;
};

TEST_F(FrameOrder, WhereEachWaitStartedInUpdateResumes) {
    // The routine starts at 0.125 s, and frames 2 and 3 stand at 0.25 s and 0.375 s. A wait of
    // 0.25 s is therefore due at 0.375 s, in F3, and the realtime wait agrees because time is not
    // scaled. A wait of zero seconds still gives up the rest of the frame and returns in F2. A
    // condition that already holds lets the routine go on in F1, before LateUpdate.
    const WaitCase cases[] = {
        {"NextFrame", [] { return Repeat("w", NextFrame{}, 1); },
         "F1 a.Start a.Update a.LateUpdate [render] F2 a.FixedUpdate [step] a.Update w a.LateUpdate [render] "
         "F3 a.Update a.LateUpdate [render]"},
        {"EndOfFrame", [] { return Repeat("w", WaitForEndOfFrame{}, 1); },
         "F1 a.Start a.Update a.LateUpdate [render] w F2 a.FixedUpdate [step] a.Update a.LateUpdate [render] "
         "F3 a.Update a.LateUpdate [render]"},
        {"FixedUpdate", [] { return Repeat("w", WaitForFixedUpdate{}, 1); },
         "F1 a.Start a.Update a.LateUpdate [render] F2 a.FixedUpdate [step] w a.Update a.LateUpdate [render] "
         "F3 a.Update a.LateUpdate [render]"},
        {"Seconds 0.25", [] { return Repeat("w", WaitForSeconds(0.25f), 1); },
         "F1 a.Start a.Update a.LateUpdate [render] F2 a.FixedUpdate [step] a.Update a.LateUpdate [render] "
         "F3 a.Update w a.LateUpdate [render]"},
        {"Seconds 0", [] { return Repeat("w", WaitForSeconds(0.0f), 1); },
         "F1 a.Start a.Update a.LateUpdate [render] F2 a.FixedUpdate [step] a.Update w a.LateUpdate [render] "
         "F3 a.Update a.LateUpdate [render]"},
        {"Realtime 0.25", [] { return Repeat("w", WaitForSecondsRealtime(0.25f), 1); },
         "F1 a.Start a.Update a.LateUpdate [render] F2 a.FixedUpdate [step] a.Update a.LateUpdate [render] "
         "F3 a.Update w a.LateUpdate [render]"},
        {"Until already true", [] { return Repeat("w", WaitUntil([] { return true; }), 1); },
         "F1 a.Start a.Update w a.LateUpdate [render] F2 a.FixedUpdate [step] a.Update a.LateUpdate [render] "
         "F3 a.Update a.LateUpdate [render]"},
        {"Until true from frame 2",
         [] { return Repeat("w", WaitUntil([] { return Time::FrameCount() >= 2; }), 1); },
         "F1 a.Start a.Update a.LateUpdate [render] F2 a.FixedUpdate [step] a.Update w a.LateUpdate [render] "
         "F3 a.Update a.LateUpdate [render]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime rt;
        rt.CreateScene("Case");
        Time::SetFixedDeltaTime(0.25f);
        rt.AddSubsystem<coretest::TraceSubsystem>();
        Probe* a = GameObject::Create("a")->AddComponent<Probe>();
        a->update = [&c](Probe& p) {
            // The frame check starts the routine once. Without it each Update would start another,
            // and "w" would be written several times.
            if (Time::FrameCount() == 1) p.StartCoroutine(c.make());
        };
        Take();
        for (int f = 1; f <= 3; ++f) {
            Rec("F" + std::to_string(f));
            rt.Tick(0.125f);
        }
        EXPECT_EQ(Take(), c.expected);
    }
}

TEST_F(FrameOrder, WaitsStartedInsideAPhysicsStep) {
    // Frame 1 holds two steps and the routine starts in the first. The fixed wait, repeated twice,
    // therefore comes back after each [step] of that same frame.
    const WaitCase cases[] = {
        // Comes back after the same step's physics, before the next step.
        {"FixedUpdate", [] { return Repeat("w", WaitForFixedUpdate{}, 2); },
         "F1 a.Start a.FixedUpdate [step] w a.FixedUpdate [step] w a.Update [render] F2 a.Update [render]"},
        // "Next frame" from a step is the frame after this one.
        {"NextFrame", [] { return Repeat("w", NextFrame{}, 1); },
         "F1 a.Start a.FixedUpdate [step] a.FixedUpdate [step] a.Update [render] F2 a.Update w [render]"},
        {"EndOfFrame", [] { return Repeat("w", WaitForEndOfFrame{}, 1); },
         "F1 a.Start a.FixedUpdate [step] a.FixedUpdate [step] a.Update [render] w F2 a.Update [render]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime rt;
        rt.CreateScene("Case");
        Time::SetFixedDeltaTime(0.25f);
        Time::SetMaximumDeltaTime(1.0f);
        rt.AddSubsystem<coretest::TraceSubsystem>();
        Probe* a = GameObject::Create("a")->AddComponent<Probe>();
        // LateUpdate has no part in these cases, so it is silenced to keep the expected lines
        // short.
        a->traceLate = false;
        bool started = false;
        // FixedUpdate runs twice in frame 1, so a check on the frame number would start two
        // routines. The flag lets only the first step do it.
        a->fixedUpdate = [&](Probe& p) {
            if (!started) p.StartCoroutine(c.make());
            started = true;
        };
        Take();
        Rec("F1");
        rt.Tick(0.5f);  // two steps
        Rec("F2");
        rt.Tick(0.125f);  // none
        EXPECT_EQ(Take(), c.expected);
    }
}

TEST_F(FrameOrder, PhysicsStepRoutinesRunAfterEveryFixedUpdateOfTheStep) {
    Probe* a = Spawn("a");
    Probe* b = Spawn("b");
    a->fixedUpdate = [](Probe& p) {
        // The step count already includes the running step, so 1 means the first one. a starts its
        // routine before b has had its FixedUpdate, and "a.fixed" must still wait for b and for
        // [step].
        if (Time::PhysicsStepCount() == 1) p.StartCoroutine(Repeat("a.fixed", WaitForFixedUpdate{}, 1));
    };
    (void)b;
    Take();
    Frame(0.25f);
    EXPECT_EQ(Take(),
              "F1 a.Start b.Start a.FixedUpdate b.FixedUpdate [step] a.fixed a.Update b.Update a.LateUpdate "
              "b.LateUpdate [render]");
}

TEST_F(FrameOrder, UpdatesFollowCreationOrderAcrossObjects) {
    // The names are out of alphabetical order on purpose of the check: sorting by name would give
    // a, b, c instead of c, a, b.
    Probe* c = Spawn("c");
    Probe* a = Spawn("a");
    auto* parent = GameObject::Create("p");
    // The parent has no probe and so writes nothing itself. b was created last and comes last in
    // Start, Update and LateUpdate alike.
    Probe* b = Spawn("b", parent);  // a child still updates in its own creation order
    (void)c;
    (void)a;
    (void)b;
    Take();
    Frame(0.125f);
    EXPECT_EQ(Take(),
              "F1 c.Start a.Start b.Start c.Update a.Update b.Update c.LateUpdate a.LateUpdate b.LateUpdate "
              "[render]");
}

}  // namespace
