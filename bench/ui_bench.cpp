// Per-frame cost of 1,000 running tweens and of 100 animators, each against a bare loop doing the
// same interpolation and writes (the floor: what moving those values costs without the libraries).
// After the runs it prints the library/bare ratio of each pair.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using namespace engine;
// Fixed step, so the simulated work does not depend on how fast the machine runs: 60 iterations
// advance one second.
constexpr float kDt = 1.0f / 60;

std::vector<Transform*> MakeObjects(int n) {
    std::vector<Transform*> out;
    for (int i = 0; i < n; ++i)
        out.push_back(GameObject::Create("o")->transform());
    return out;
}

// 1,000 local moves, endless yoyo with an ease, stepped one frame per iteration.
void BM_Tweens(benchmark::State& state) {
    Runtime rt;
    const int n = static_cast<int>(state.range(0));
    auto objects = MakeObjects(n);
    // Durations run from 1.0 to 1.6 seconds in steps of 0.1 (i = 9 gives 9 % 7 = 2, so 1.2), so
    // the tweens do not all turn round on the same frame.
    for (int i = 0; i < n; ++i)
        Tweens::LocalMove(objects[static_cast<size_t>(i)], {10, 5, 0}, 1.0f + (i % 7) * 0.1f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    TweenManager& m = TweenManager::Get();
    for (auto _ : state)
        m.Step(kDt, kDt);
    state.SetItemsProcessed(state.iterations() * n);
}

// The same moves by hand: elapsed time, yoyo fold, ease, lerp, write.
void BM_BareTweens(benchmark::State& state) {
    Runtime rt;
    const int n = static_cast<int>(state.range(0));
    auto objects = MakeObjects(n);
    struct Move {
        Transform* t;
        Vector3 from, to;
        float duration, elapsed;
    };
    std::vector<Move> moves;
    for (int i = 0; i < n; ++i)
        moves.push_back({objects[static_cast<size_t>(i)], {0, 0, 0}, {10, 5, 0}, 1.0f + (i % 7) * 0.1f, 0});
    for (auto _ : state) {
        for (Move& m : moves) {
            m.elapsed += kDt;
            // Whole passes finished so far; an odd count means the move is on its way back. With
            // duration 1 and elapsed 1.25, loops is 1 and u is 0.25, which folds to 0.75.
            const float loops = std::floor(m.elapsed / m.duration);
            float u = (m.elapsed - loops * m.duration) / m.duration;
            if (static_cast<int>(loops) % 2 == 1) u = 1 - u;
            // Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with a flat start and end; 0.75 gives about 0.85,
            // so x lands near 8.5.
            const float e = -(std::cos(3.14159265f * u) - 1) / 2;
            m.t->SetLocalPosition(m.from + (m.to - m.from) * e);
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// A panel controller: four curves (scale x/y, position y, group alpha), a looping idle state and a
// pulse state it switches to and back on a trigger now and then.
std::shared_ptr<AnimatorController> PanelController() {
    // Both clips key the same four properties, even where the value stays constant (alpha in idle,
    // position y in pulse), so a fade blends four pairs of values and the curve count stays the
    // same.
    auto idle = std::make_shared<AnimationClip>();
    idle->Curve("", "localScale.x", {{0, 1}, {0.5f, 1.05f}, {1, 1}})
        .Curve("", "localScale.y", {{0, 1}, {0.5f, 1.05f}, {1, 1}})
        .Curve("", "localPosition.y", {{0, 0}, {0.5f, 4}, {1, 0}})
        .Curve("", "alpha", {{0, 1}, {1, 1}});
    auto pulse = std::make_shared<AnimationClip>();
    pulse->Curve("", "localScale.x", {{0, 1}, {0.2f, 1.2f}, {0.4f, 1}})
        .Curve("", "localScale.y", {{0, 1}, {0.2f, 1.2f}, {0.4f, 1}})
        .Curve("", "localPosition.y", {{0, 0}, {0.4f, 0}})
        .Curve("", "alpha", {{0, 1}, {0.2f, 0.6f}, {0.4f, 1}});
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Pulse", AnimatorParameterType::Trigger);
    AnimatorLayer& l = c->AddLayer("Base Layer");
    l.AddState("Idle", idle, true);
    l.AddState("Pulse", pulse);
    // Filled in before the next AddTransition, since the transitions sit in contiguous storage
    // that may move when it grows.
    auto& in = l.AddTransition("Idle", "Pulse");
    in.conditions = {{"Pulse", AnimatorConditionMode::If, 0}};
    in.duration = 0.1f;
    auto& out = l.AddTransition("Pulse", "Idle");
    out.hasExitTime = true;
    out.duration = 0.1f;
    return c;
}

void BM_Animators(benchmark::State& state) {
    Runtime rt;
    const int n = static_cast<int>(state.range(0));
    auto controller = PanelController();
    std::vector<Animator*> animators;
    for (int i = 0; i < n; ++i) {
        GameObject* go = GameObject::Create("panel");
        // Must precede SetController, which binds the clips at once: without a group the alpha
        // curve would have nothing to write to.
        go->AddComponent<CanvasGroup>();
        auto* a = go->AddComponent<Animator>();
        a->SetController(controller);
        animators.push_back(a);
    }
    AnimationSystem& s = AnimationSystem::Get();
    int frame = 0;
    for (auto _ : state) {
        // One panel pulses every 30 frames, in turn: frame 30 picks index 1, frame 60 index 2, and
        // with 100 panels frame 3000 wraps to index 0.
        if (++frame % 30 == 0) animators[static_cast<size_t>(frame / 30 % n)]->SetTrigger("Pulse");
        s.Step(kDt, kDt);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The idle clip by hand: four key searches and lerps, then the writes.
void BM_BareAnimators(benchmark::State& state) {
    Runtime rt;
    const int n = static_cast<int>(state.range(0));
    struct Target {
        Transform* t;
        CanvasGroup* g;
        float time;
    };
    std::vector<Target> targets;
    for (int i = 0; i < n; ++i) {
        GameObject* go = GameObject::Create("panel");
        targets.push_back({go->transform(), go->AddComponent<CanvasGroup>(), 0});
    }
    const std::vector<std::pair<float, float>> scale = {{0, 1}, {0.5f, 1.05f}, {1, 1}},
                                               pos = {{0, 0}, {0.5f, 4}, {1, 0}}, alpha = {{0, 1}, {1, 1}};
    // Finds the first key at or after t and interpolates from the one before it: on pos, t = 0.25
    // gives u = 0.5 and the value 2.
    auto eval = [](const std::vector<std::pair<float, float>>& keys, float t) {
        for (size_t i = 1; i < keys.size(); ++i)
            if (t <= keys[i].first) {
                const float u = (t - keys[i - 1].first) / (keys[i].first - keys[i - 1].first);
                return keys[i - 1].second + (keys[i].second - keys[i - 1].second) * u;
            }
        return keys.back().second;
    };
    for (auto _ : state) {
        for (Target& x : targets) {
            // Wraps into 0 to just under 1, so eval finds a segment before its loop runs out.
            x.time = std::fmod(x.time + kDt, 1.0f);
            const float sx = eval(scale, x.time), sy = eval(scale, x.time), py = eval(pos, x.time);
            Vector3 p = x.t->LocalPosition();
            p.y = py;
            x.t->SetLocalPosition(p);
            x.t->SetLocalScale({sx, sy, x.t->LocalScale().z});
            x.g->SetAlpha(eval(alpha, x.time));
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// Arg becomes state.range(0) and the suffix of the run's name, so changing a count here also means
// changing the names main looks up.
BENCHMARK(BM_Tweens)->Arg(1000);
BENCHMARK(BM_BareTweens)->Arg(1000);
BENCHMARK(BM_Animators)->Arg(100);
BENCHMARK(BM_BareAnimators)->Arg(100);

// Prints the normal console table and also keeps the times by run name for PrintRatio, which needs
// them after the runs are over.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // A repeated name overwrites its earlier entry, so with repetitions the last one counts.
        // Runs without iterations have no time to keep.
        for (const auto& r : runs)
            if (r.iterations > 0) times[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

void PrintRatio(const RatioReporter& rep, const std::string& a, const std::string& b, const char* what) {
    auto ia = rep.times.find(a), ib = rep.times.find(b);
    // A run left out by a command-line filter has no entry; the pair is then skipped in silence,
    // as is a zero divisor.
    if (ia == rep.times.end() || ib == rep.times.end() || ib->second <= 0) return;
    std::printf("ratio %-22s %8.2f  (%s / %s)\n", what, ia->second / ib->second, a.c_str(), b.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleEnabled(false);
    // Removes the flags it knows from argv, so whatever is left over is an unknown option and ends
    // the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatio(reporter, "BM_Tweens/1000", "BM_BareTweens/1000", "1,000 tweens");
    PrintRatio(reporter, "BM_Animators/100", "BM_BareAnimators/100", "100 animators");
    benchmark::Shutdown();
    return 0;
}
