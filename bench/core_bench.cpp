// Costs of the object model's hot paths, each beside its plain C++ baseline in the same run:
//   routine resume: N routines waiting for the next frame, one frame, vs N std::function calls;
//   event raise: an Event with H handlers vs a loop over H std::function.
// After the runs it prints the engine/baseline ratio of each pair.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/time/Routine.h"

namespace {

int64_t g_sink = 0;

class Host : public engine::Component {
public:
    void OnValue(int v) { g_sink += v; }
};

engine::Routine EveryFrame() {
    for (;;) {
        co_await engine::NextFrame{};
        g_sink++;
    }
}

// One frame with N routines; a single component, so the frame's own work is small beside them.
void BM_RoutineResume(benchmark::State& state) {
    engine::Runtime rt;
    rt.CreateScene("Bench");
    auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        host->StartCoroutine(EveryFrame());
    rt.Tick(0.001f);
    for (auto _ : state)
        rt.Tick(0.001f);  // no physics step is owed at this delta
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_FunctionLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<std::function<void()>> calls;
    for (int i = 0; i < n; ++i)
        calls.emplace_back([] { g_sink++; });
    for (auto _ : state) {
        for (auto& f : calls)
            f();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_EventRaise(benchmark::State& state) {
    engine::Runtime rt;
    rt.CreateScene("Bench");
    auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
    engine::Event<int> e;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        e.Subscribe(host, &Host::OnValue);
    for (auto _ : state) {
        e.Invoke(1);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_FunctionVectorRaise(benchmark::State& state) {
    engine::Runtime rt;
    rt.CreateScene("Bench");
    auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
    const int n = static_cast<int>(state.range(0));
    std::vector<std::function<void(int)>> handlers;
    for (int i = 0; i < n; ++i)
        handlers.emplace_back([host](int v) { host->OnValue(v); });
    for (auto _ : state) {
        for (auto& h : handlers)
            h(1);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_RoutineResume)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_FunctionLoop)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_EventRaise)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_FunctionVectorRaise)->Arg(1)->Arg(8)->Arg(64);

// Keeps each run's time per iteration so the pairs can be compared at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs)
            if (r.iterations > 0) times[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

void PrintRatio(const RatioReporter& rep, const char* engineName, const char* baseName, const char* what,
                int arg) {
    const std::string a = std::string(engineName) + "/" + std::to_string(arg);
    const std::string b = std::string(baseName) + "/" + std::to_string(arg);
    auto ia = rep.times.find(a), ib = rep.times.find(b);
    if (ia == rep.times.end() || ib == rep.times.end() || ib->second <= 0) return;
    std::printf("ratio %-16s n=%-6d %8.2f  (%s / %s)\n", what, arg, ia->second / ib->second, a.c_str(),
                b.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int n : {100, 1000, 10000})
        PrintRatio(reporter, "BM_RoutineResume", "BM_FunctionLoop", "routine resume", n);
    for (int n : {1, 8, 64})
        PrintRatio(reporter, "BM_EventRaise", "BM_FunctionVectorRaise", "event raise", n);
    benchmark::Shutdown();
    benchmark::DoNotOptimize(g_sink);
    return 0;
}
