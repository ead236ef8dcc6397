// The crowded scene (the hero, three side heroes and 24 enemies on six ledges) played by the bot, set
// side by side with level 3 in the same run so the figures are ratios as well as absolutes:
//   1. headless, pinned to one core: simulated seconds per wall second, and the engine's physics step
//      against Bullet's own stepSimulation on the same bodies (1.0 would be no overhead at all);
//   2. in a window (a private Xvfb when there is no DISPLAY), unpaced and without vsync: frame work
//      time (input, tick, 3D pass, present), median and p99.
// The fight is counted from the event log (blows, shots, enemies and heroes killed) so a quiet run,
// where nobody fought, shows as one.
// Usage: stress_bench [--scene NAME] [--against NAME] [--seconds S] [--repeat K (seeds 1-K, default 5)]
// [--frames N]
//                     [--no-window]
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BotScene.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/WindowLoop.h"
#include "game/Bot/AutoplayBot.h"
#include "game/GameTypes.h"
#include "tests/visual/VirtualDisplay.h"

namespace {

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

/// What happened in one run, from the event log. Blows are counted by their damage marks: a unit's
/// health events also report its healing.
struct Fight {
    int enemyBlows = 0;   // damage marks on enemies
    int heroBlows = 0;    // damage marks on heroes
    int enemiesDied = 0;  // Died of a StrongEnemy
    int heroesDied = 0;   // Died of a PlayerController
    int shots = 0;        // muzzle flashes: every straight projectile at launch
};

std::string Text(const engine::EventEntry& e, const char* key) {
    const engine::EventValue* v = e.Find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string();
}

Fight Count(const engine::EventLog::Capture& events) {
    Fight f;
    for (const engine::EventEntry& e : events.Entries()) {
        if (e.event == "Died") {
            const std::string kind = Text(e, "kind");
            if (kind == "StrongEnemy") ++f.enemiesDied;
            if (kind == "PlayerController") ++f.heroesDied;
        } else if (e.event == "EffectCreated") {
            const std::string type = Text(e, "type");
            if (type == "EnemyPoofDamage") ++f.enemyBlows;
            if (type == "PlayerPoofDamage") ++f.heroBlows;
            if (type == "Shoot") ++f.shots;
        }
    }
    return f;
}

struct Headless {
    double rate = 0;          // simulated seconds per wall second
    double ratio = 0;         // engine step / Bullet's stepSimulation
    double physicsShare = 0;  // the engine's physics steps over the whole wall time
    int bodies = 0;
    Fight fight;
};

Headless RunHeadless(engine::ContentLibrary& library, int scene, double seconds, uint32_t seed) {
    Headless h;
    engine::Random::InitState(seed);
    engine::EventLog::Capture events;
    engine::RunOptions options;
    options.headless = true;
    engine::Runtime runtime;
    if (!bench::StartBotScene(runtime, library, options, scene)) return h;
    engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    if (world) world->ResetTimes();
    const auto start = Clock::now();
    while (runtime.GetTime().gameTime + 1e-9 < seconds)
        runtime.Tick(1.0f / 60.0f);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    h.rate = seconds / wall;
    if (world && world->Times().bulletSeconds > 0) {
        h.ratio = world->Times().engineSeconds / world->Times().bulletSeconds;
        h.physicsShare = world->Times().engineSeconds / wall;
        h.bodies = world->BodyCount();
    }
    h.fight = Count(events);
    return h;
}

/// The median run of `repeat` by simulation rate (its step ratio and fight go with it). Each run has
/// its own seed: the smallest change to the physics sends a fight another way, so one seed alone
/// would measure one particular fight rather than the scene.
struct Runs {
    Headless median;
    double slowest = 0, fastest = 0;
};
Runs MedianHeadless(engine::ContentLibrary& library, int scene, double seconds, int repeat) {
    std::vector<Headless> runs;
    for (int r = 0; r < repeat; ++r)
        runs.push_back(RunHeadless(library, scene, seconds, static_cast<uint32_t>(r + 1)));
    std::sort(runs.begin(), runs.end(), [](const Headless& a, const Headless& b) { return a.rate < b.rate; });
    Runs out{runs[runs.size() / 2], runs.front().rate, runs.back().rate};
    Headless& m = out.median;
    std::vector<double> ratios;
    for (const Headless& h : runs)
        ratios.push_back(h.ratio);
    m.ratio = Percentile(ratios, 0.5);
    return out;
}

struct Windowed {
    double medianMs = 0, p99Ms = 0, maxMs = 0;
    double renderMs = 0, presentMs = 0;  // medians of the Render hooks and of the buffer swap
    size_t frames = 0;
    int width = 0, height = 0;
    Fight fight;
};

Windowed RunWindowed(engine::ContentLibrary& library, int scene, int64_t frames) {
    Windowed w;
    engine::Random::InitState(1);
    engine::EventLog::Capture events;
    engine::RunOptions options;
    options.frames = frames;
    engine::Runtime runtime;
    if (!bench::StartBotScene(runtime, library, options, scene)) return w;
    engine::WindowLoopSettings unpaced;
    unpaced.vsync = false;
    unpaced.paceFrames = false;
    engine::WindowLoopReport report;
    if (engine::RunWindowLoop(runtime, options, unpaced, &report) != 0) return w;
    // The first frames build GL objects and shaders: they are start-up, not play.
    const size_t skip = std::min<size_t>(30, report.frameWorkMs.size());
    const std::vector<double> play(report.frameWorkMs.begin() + static_cast<long>(skip),
                                   report.frameWorkMs.end());
    w.frames = play.size();
    w.medianMs = Percentile(play, 0.5);
    w.p99Ms = Percentile(play, 0.99);
    w.maxMs = play.empty() ? 0 : *std::max_element(play.begin(), play.end());
    w.renderMs = Percentile(report.renderMs, 0.5);
    w.presentMs = Percentile(report.presentMs, 0.5);
    w.width = report.drawableWidth;
    w.height = report.drawableHeight;
    w.fight = Count(events);
    return w;
}

void PrintFight(const Fight& f) {
    std::printf("    fight: %d blows on enemies, %d on heroes, %d shots; %d enemies and %d heroes killed\n",
                f.enemyBlows, f.heroBlows, f.shots, f.enemiesDied, f.heroesDied);
}

}  // namespace

int main(int argc, char** argv) {
    std::string sceneName = "Stress", againstName = "Level3";
    double seconds = 60;
    int repeat = 5;
    int64_t frames = 1230;
    bool window = true;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--no-window"))
            window = false;
        else if (hasValue && !std::strcmp(argv[i], "--scene"))
            sceneName = argv[++i];
        else if (hasValue && !std::strcmp(argv[i], "--against"))
            againstName = argv[++i];
        else if (hasValue && !std::strcmp(argv[i], "--seconds"))
            seconds = std::max(1.0, std::atof(argv[++i]));
        else if (hasValue && !std::strcmp(argv[i], "--repeat"))
            repeat = std::max(1, std::atoi(argv[++i]));
        else if (hasValue && !std::strcmp(argv[i], "--frames"))
            frames = std::max(60, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "stress_bench: unknown argument %s\n", argv[i]);
            return 2;
        }
    }

    engine::Log::SetConsoleEnabled(false);
    engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
    game::RegisterGameTypes(engine::TypeRegistry::Instance());
    engine::ContentLibrary library(std::filesystem::path(RAGLINE_SOURCE_DIR) / "content");
    engine::ContentLibrary::SetCurrent(&library);
    if (!library.LoadBuild()) {
        std::fprintf(stderr, "stress_bench: the build can't be read\n");
        return 1;
    }
    auto find = [&](const std::string& name) {
        for (size_t i = 0; i < library.Scenes().size(); ++i)
            if (library.Scenes()[i].name == name) return static_cast<int>(i);
        return -1;
    };
    const int stress = find(sceneName), against = find(againstName);
    if (stress < 0 || against < 0) {
        std::fprintf(stderr, "stress_bench: no scene named %s\n",
                     (stress < 0 ? sceneName : againstName).c_str());
        return 1;
    }

    // 1. Headless on one core. The mask is put back afterwards so the software rasterizer of the
    // window part keeps its threads.
    cpu_set_t before, one;
    sched_getaffinity(0, sizeof(before), &before);
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu() >= 0 ? sched_getcpu() : 0, &one);
    const bool pinned = sched_setaffinity(0, sizeof(one), &one) == 0;
    const Runs sr = MedianHeadless(library, stress, seconds, repeat);
    const Runs ar = MedianHeadless(library, against, seconds, repeat);
    const Headless &s = sr.median, &a = ar.median;
    sched_setaffinity(0, sizeof(before), &before);

    std::printf(
        "stress_bench: %s against %s, the bot playing, %.0f s of game time, median of %d runs "
        "(seeds 1-%d)\n",
        sceneName.c_str(), againstName.c_str(), seconds, repeat, repeat);
    std::printf("  headless, %s\n", pinned ? "one core" : "not pinned");
    std::printf("    simulated seconds per wall second   %s %.0f, %s %.0f  (ratio %.2f)\n", sceneName.c_str(),
                s.rate, againstName.c_str(), a.rate, a.rate > 0 ? s.rate / a.rate : 0.0);
    std::printf("      slowest and fastest run            %s %.0f-%.0f, %s %.0f-%.0f\n", sceneName.c_str(),
                sr.slowest, sr.fastest, againstName.c_str(), ar.slowest, ar.fastest);
    std::printf("    physics step engine/bare Bullet      %s %.2f (%d bodies), %s %.2f (%d bodies)\n",
                sceneName.c_str(), s.ratio, s.bodies, againstName.c_str(), a.ratio, a.bodies);
    std::printf("    physics share of the wall time       %s %.0f%%, %s %.0f%%\n", sceneName.c_str(),
                100 * s.physicsShare, againstName.c_str(), 100 * a.physicsShare);
    PrintFight(s.fight);

    if (window) {
        VirtualDisplay display;  // only used when there is no DISPLAY
        if (!std::getenv("DISPLAY") && !display.Running()) {
            std::fprintf(stderr, "stress_bench: no display and no Xvfb; --no-window skips the window part\n");
            return 1;
        }
        const Windowed ws = RunWindowed(library, stress, frames);
        const Windowed wa = RunWindowed(library, against, frames);
        if (ws.frames == 0 || wa.frames == 0) {
            std::fprintf(stderr, "stress_bench: no window could be opened\n");
            return 1;
        }
        std::printf("  window %dx%d, unpaced, %zu frames after the first 30\n", ws.width, ws.height,
                    ws.frames);
        std::printf("    frame work %-8s median %.2f ms, p99 %.2f ms, max %.2f ms\n", sceneName.c_str(),
                    ws.medianMs, ws.p99Ms, ws.maxMs);
        std::printf("    frame work %-8s median %.2f ms, p99 %.2f ms, max %.2f ms\n", againstName.c_str(),
                    wa.medianMs, wa.p99Ms, wa.maxMs);
        std::printf("    ratio                median %.2f, p99 %.2f\n", ws.medianMs / wa.medianMs,
                    ws.p99Ms / wa.p99Ms);
        std::printf(
            "    of which Render hooks / buffer swap, medians: %s %.2f / %.2f ms, %s %.2f / %.2f ms\n",
            sceneName.c_str(), ws.renderMs, ws.presentMs, againstName.c_str(), wa.renderMs, wa.presentMs);
        PrintFight(ws.fight);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("  peak memory %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
