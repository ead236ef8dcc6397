#pragma once
// Shared fixture for the object-model and frame tests: a runtime with an exactly representable
// physics step, a probe component that writes every callback into one trace, and routines that
// write a line each time they come back from a wait. Tests compare whole traces.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace coretest {

/// The trace every probe, routine and subsystem of a test writes to.
inline std::vector<std::string>& TraceLines() {
    static std::vector<std::string> lines;
    return lines;
}
inline void Rec(std::string line) {
    TraceLines().push_back(std::move(line));
}

/// Returns the trace so far as one space-separated string and clears it.
inline std::string Take() {
    std::string out;
    for (const auto& l : TraceLines()) {
        if (!out.empty()) out += ' ';
        out += l;
    }
    TraceLines().clear();
    return out;
}

/// Writes every lifecycle callback as "<label>.<Callback>"; hooks run after the line is written.
class Probe : public engine::Component {
public:
    using Hook = std::function<void(Probe&)>;
    explicit Probe(std::string label = "") : _label(std::move(label)) {}

    std::string Label() const { return _label.empty() ? Name() : _label; }

    Hook awake, onEnable, start, update, fixedUpdate, lateUpdate, onDisable, onDestroy;
    bool traceUpdates = true;  // off: frame callbacks are silent (lifecycle lines stay)
    bool traceLate = true;     // off: LateUpdate alone is silent
    bool quiet = false;        // on: nothing is written at all
    int updates = 0;
    int fixedUpdates = 0;

protected:
    void Awake() override { Run("Awake", awake); }
    void OnEnable() override { Run("OnEnable", onEnable); }
    void Start() override { Run("Start", start); }
    void Update() override {
        updates++;
        Run("Update", update, traceUpdates);
    }
    void FixedUpdate() override {
        fixedUpdates++;
        Run("FixedUpdate", fixedUpdate, traceUpdates);
    }
    void LateUpdate() override { Run("LateUpdate", lateUpdate, traceUpdates && traceLate); }
    void OnDisable() override { Run("OnDisable", onDisable); }
    void OnDestroy() override { Run("OnDestroy", onDestroy); }

private:
    void Run(const char* what, const Hook& hook, bool trace = true) {
        if (trace && !quiet) Rec(Label() + "." + what);
        if (hook) hook(*this);
    }
    std::string _label;
};

/// Marks the frame points that belong to subsystems, so component lines can be placed between them.
class TraceSubsystem : public engine::Subsystem {
public:
    void PhysicsStep(float) override { Rec("[step]"); }
    void Render() override { Rec("[render]"); }
};

/// Writes "<label>" each time the wait `W` completes, `times` times.
template <class W>
engine::Routine Repeat(std::string label, W wait, int times = 1000000) {
    for (int i = 0; i < times; ++i) {
        co_await W(wait);
        Rec(label);
    }
}

/// Test base: a fresh runtime with one scene, a 0.25 s physics step and no delta cap in the way.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        TraceLines().clear();
        runtime.CreateScene("Test");
        engine::Time::SetFixedDeltaTime(0.25f);
        engine::Time::SetMaximumDeltaTime(1.0f);
    }
    void TearDown() override { TraceLines().clear(); }

    /// Writes "F<n>" and runs frame n of `dt` seconds.
    void Frame(float dt) {
        Rec("F" + std::to_string(runtime.GetTime().frameCount + 1));
        runtime.Tick(dt);
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i)
            runtime.Tick(dt);
    }

    /// A new object with a probe labelled like the object.
    Probe* Spawn(const std::string& name, engine::GameObject* parent = nullptr) {
        auto* go = engine::GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        return go->AddComponent<Probe>();
    }

    engine::LogCapture log;
    engine::Runtime runtime;
};

/// A core test whose runtime also traces the subsystem callbacks, to place them among the objects'.
class TracedCoreTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        runtime.AddSubsystem<TraceSubsystem>();
    }
};

}  // namespace coretest
