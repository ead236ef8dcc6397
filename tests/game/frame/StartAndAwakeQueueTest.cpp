/*
 * Runs a StartAndAwakeQueue inside a small runtime and checks the order, timing and failure
 * handling of the phases it hands to components. Recorder components append the phases they
 * receive to one shared trace. The fixture clears that trace, builds a scene whose objects wake
 * together, ticks it at 60 frames a second and reads the trace back per object. The awake phases
 * are in the trace as soon as the scene is built; the later ones need frames.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/Frame/StartAndAwakeQueue.h"

using engine::GameObject;
using engine::Runtime;
using game::CustomBehaviour;
using game::StartAndAwakeQueue;

namespace {

std::vector<std::string> g_trace;

/// Records each phase it receives as "name:Phase"; can be told to fail in one phase.
class Recorder : public CustomBehaviour {
public:
    // Empty matches no phase, so by default a recorder does not throw.
    std::string failIn;
    void EarlyAwake() override { Hit("EarlyAwake"); }
    void LateAwake() override { Hit("LateAwake"); }
    void EarlyStart() override { Hit("EarlyStart"); }
    void LateStart() override { Hit("LateStart"); }
    void AfterLateStart() override { Hit("AfterLateStart"); }
    void OnGameStart() override { Hit("OnGameStart"); }
    void AfterGameStart() override { Hit("AfterGameStart"); }
    void OnLoadingFinish() override { Hit("OnLoadingFinish"); }

private:
    // The entry goes in before the throw, so a failing phase still shows in the trace and a
    // failing object can end with a full list.
    void Hit(const char* phase) {
        g_trace.push_back(gameObject()->Name() + ":" + phase);
        if (failIn == phase) throw std::runtime_error(std::string("broken ") + phase);
    }
};

class QueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_trace.clear();
        _rt.CreateScene("Level", 1, "regular");
    }
    /// A scene as a load makes it: the queue first, then `names` recorders, all woken together.
    StartAndAwakeQueue* Build(std::vector<std::string> names, bool debug = false,
                              const std::string& failer = "", const std::string& failIn = "",
                              std::vector<std::string> inactive = {}) {
        // Holds back waking until Build returns. Without it the queue would wake in AddComponent,
        // before the debug flag, failIn and the recorders are in place.
        Runtime::AwakeBatch batch;
        auto* queue = GameObject::Create("Queue")->AddComponent<StartAndAwakeQueue>();
        queue->SetDebug(debug);
        for (const auto& n : names) {
            auto* go = GameObject::Create(n);
            auto* r = go->AddComponent<Recorder>();
            if (n == failer) r->failIn = failIn;
            for (const auto& i : inactive)
                if (i == n) go->SetActive(false);
        }
        return queue;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            _rt.Tick(1 / 60.0f);
    }
    /// The phases seen, in order, without object names.
    static std::vector<std::string> Phases(const std::string& object) {
        // The colon in the prefix keeps object "A" from matching an entry of "AB"; substr then
        // drops it, so "A:LateAwake" gives "LateAwake".
        std::vector<std::string> out;
        for (const auto& t : g_trace)
            if (t.rfind(object + ":", 0) == 0) out.push_back(t.substr(object.size() + 1));
        return out;
    }
    static int IndexOf(const std::string& entry) {
        for (size_t i = 0; i < g_trace.size(); ++i)
            if (g_trace[i] == entry) return static_cast<int>(i);
        // -1 is below every real index, so a missing earlier phase would pass the barrier
        // comparison; that test relies on its check of the full lists to catch this.
        return -1;
    }

    Runtime _rt;
};

// The first five have come by the end of the first frame, the last two only after the half-second
// wait, so a count of five means the game start is still to come.
const std::vector<std::string> kAllPhases = {"EarlyAwake",     "LateAwake",   "EarlyStart",    "LateStart",
                                             "AfterLateStart", "OnGameStart", "AfterGameStart"};

}  // namespace

TEST_F(QueueTest, EveryPhaseIsABarrierAcrossAllComponents) {
    Build({"A", "B", "C"});
    Frames(40);
    for (const char* n : {"A", "B", "C"})
        EXPECT_EQ(Phases(n), kAllPhases) << n;
    // No component starts a phase before every component has finished the previous one.
    for (size_t p = 1; p < kAllPhases.size(); ++p)
        for (const char* a : {"A", "B", "C"})
            for (const char* b : {"A", "B", "C"})
                EXPECT_LT(IndexOf(std::string(a) + ":" + kAllPhases[p - 1]),
                          IndexOf(std::string(b) + ":" + kAllPhases[p]))
                    << a << " " << kAllPhases[p - 1] << " before " << b << " " << kAllPhases[p];
}

TEST_F(QueueTest, AwakePhasesRunAtCreationStartPhasesBeforeTheFirstFrameAndGameStartHalfASecondLater) {
    Build({"A"});
    EXPECT_EQ(Phases("A"), (std::vector<std::string>{"EarlyAwake", "LateAwake"}));
    Frames(1);
    EXPECT_EQ(Phases("A").size(), 5u);
    const double started = _rt.GetTime().gameTime;
    // The limit of 5 s makes a game start that never comes fail the test instead of looping
    // forever.
    while (Phases("A").size() == 5u && _rt.GetTime().gameTime < 5)
        Frames(1);
    const double elapsed = _rt.GetTime().gameTime - started;
    EXPECT_GE(elapsed, 0.5 - 1e-6);
    // The wait can only end on a frame, so it may overrun by up to one: 0.5 to about 0.517 s, with
    // 1e-6 for rounding.
    EXPECT_LT(elapsed, 0.5 + 1 / 60.0 + 1e-6);
    EXPECT_EQ(Phases("A"), kAllPhases);
}

TEST_F(QueueTest, TimeScaleZeroHoldsTheGameStartUntilTimeRunsAgain) {
    Build({"A"});
    Frames(10);
    _rt.GetTime().timeScale = 0;
    // At normal speed 120 frames would be 2 s, four times the wait. The 10 frames before the stop
    // and the 30 after it add up to about 0.67 s.
    Frames(120);
    EXPECT_EQ(Phases("A").size(), 5u) << "no OnGameStart while time stands still";
    _rt.GetTime().timeScale = 1;
    Frames(30);
    EXPECT_EQ(Phases("A"), kAllPhases);
}

TEST_F(QueueTest, InactiveObjectsTakePartAndLateSpawnsDoNot) {
    Build({"A", "Sleeping"}, false, "", "", {"Sleeping"});
    Frames(2);
    // Created two frames after the queue woke, too late to be in its list.
    GameObject::Create("Late")->AddComponent<Recorder>();
    Frames(40);
    EXPECT_EQ(Phases("Sleeping"), kAllPhases);
    EXPECT_TRUE(Phases("Late").empty());
}

TEST_F(QueueTest, WithoutDebugAFailingPhaseIsSkippedSilently) {
    engine::LogCapture log;
    Build({"A", "B", "C"}, false, "A", "EarlyStart");
    Frames(40);
    EXPECT_EQ(Phases("B"), kAllPhases);
    EXPECT_EQ(Phases("C"), kAllPhases);
    EXPECT_EQ(Phases("A"), kAllPhases) << "its other phases still come";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(QueueTest, WithDebugAFailingPhaseStopsTheRestOfThatStep) {
    engine::LogCapture log;
    Build({"A", "B", "C"}, true, "B", "LateStart");
    Frames(60);
    // A comes before B and so gets LateStart; B records it and then throws, which costs C the
    // phase. Sixty frames are 1 s, so the game start is absent, not merely late.
    EXPECT_EQ(Phases("A"), (std::vector<std::string>{"EarlyAwake", "LateAwake", "EarlyStart", "LateStart"}));
    EXPECT_EQ(Phases("B"), (std::vector<std::string>{"EarlyAwake", "LateAwake", "EarlyStart", "LateStart"}));
    EXPECT_EQ(Phases("C"), (std::vector<std::string>{"EarlyAwake", "LateAwake", "EarlyStart"}))
        << "elements after the failing one miss the phase; no later phase and no game start for anyone";
    EXPECT_TRUE(log.Contains("broken LateStart", engine::LogLevel::Error))
        << "the engine reports the failure";
}

TEST_F(QueueTest, WithDebugAFailureInTheGameStartStepIsReported) {
    engine::LogCapture log;
    Build({"A", "B"}, true, "A", "OnGameStart");
    Frames(60);
    // A's throw ends the step before B is reached, so B stays at five phases.
    EXPECT_EQ(Phases("B").size(), 5u);
    EXPECT_TRUE(log.Contains("broken OnGameStart", engine::LogLevel::Error));
}

TEST_F(QueueTest, ADestroyedComponentGetsNoFurtherPhases) {
    Build({"A", "B"});
    Frames(1);
    // Falls between the start phases and the game start, while the queue is still waiting.
    engine::Object::Destroy(GameObject::Find("A"));
    Frames(40);
    EXPECT_EQ(Phases("A").size(), 5u);
    EXPECT_EQ(Phases("B"), kAllPhases);
}

TEST_F(QueueTest, ASceneWithoutCustomBehavioursRunsEveryStep) {
    // Must exist before Build, because the awake phases run during it. With no recorders the trace
    // stays empty, so the "Phase" events show the order instead.
    engine::EventLog::Capture events;
    auto* queue = Build({});
    Frames(40);
    EXPECT_TRUE(queue->Initializers().empty());
    std::vector<std::string> phases;
    for (const auto* e : events.All("Phase"))
        phases.push_back(std::get<std::string>(*e->Find("phase")));
    EXPECT_EQ(phases, kAllPhases);
}

TEST_F(QueueTest, OnLoadingFinishIsNeverRaised) {
    Build({"A"});
    Frames(60);
    EXPECT_EQ(IndexOf("A:OnLoadingFinish"), -1);
}

// Level systems placed twice bring two queues: each component still gets each phase once (twice,
// its records would load and save once per queue), with an error line. Once the queues are gone, the
// next scene's queue brings up the survivors again, as it always has.
TEST_F(QueueTest, ASecondQueueBringsUpOnlyWhatTheFirstHasNot) {
    engine::LogCapture log;
    {
        // Encloses the batch inside Build, so both queues and all the recorders wake together when
        // this block ends.
        Runtime::AwakeBatch batch;
        Build({"A"});
        GameObject::Create("SecondQueue")->AddComponent<StartAndAwakeQueue>();
        GameObject::Create("B")->AddComponent<Recorder>();
        GameObject* survivor = GameObject::Create("Survivor");
        survivor->AddComponent<Recorder>();
        GameObject::DontDestroyOnLoad(survivor);
    }
    Frames(60);
    EXPECT_EQ(Phases("A"), kAllPhases);
    EXPECT_EQ(Phases("B"), kAllPhases);
    EXPECT_EQ(Phases("Survivor"), kAllPhases);
    EXPECT_TRUE(log.Contains("More than one StartAndAwakeQueue in the scene", engine::LogLevel::Error));

    // Survivor gets a second full run below: old entries would double its list, and the first
    // scene's error line would fail the last check.
    g_trace.clear();
    log.Clear();
    Runtime::SceneLoader next;
    next.build = [this](Runtime& rt, int index) {
        rt.CreateScene("Next", index, "regular");
        Build({"C"});
        return true;
    };
    _rt.SetSceneLoader(next);
    ASSERT_TRUE(_rt.LoadSceneNow(2));
    Frames(60);
    EXPECT_EQ(Phases("C"), kAllPhases);
    EXPECT_EQ(Phases("Survivor"), kAllPhases);
    EXPECT_FALSE(log.Contains("More than one StartAndAwakeQueue"));
}
