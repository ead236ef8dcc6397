// Presentation benchmarks, whole-process style (prints its own figures):
//   1. start-up to the first presented frame: `ragline --scene <showcase> --frames 1` run as a child
//      process, wall time to its exit (window, GL, shaders, content, one frame presented, teardown);
//   2. the same inside this process, from entering the window loop to the first swap;
//   3. the showcase at 540x960: frame work time (input, tick, 3D pass, present) unpaced, median and p99;
//   4. the showcase paced to its 60 fps target: the achieved rate and the frames that missed it;
//   5. the crowded scene and level 3 unpaced with the off-screen skipping (meshes, lines, trails,
//      particle systems) off and on, runs alternated so both see the same machine: frame work and
//      Render hook medians, and their ratios.
// Without a DISPLAY it starts a private Xvfb, as the visual tests do.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/WindowLoop.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/render/Renderer.h"
#include "game/GameTypes.h"
#include "tests/visual/VirtualDisplay.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

double RunChild(const std::string& exe, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(exe.c_str()));
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct ShowcaseRun {
    WindowLoopReport report;
    double wallMs = 0;
    int64_t frames = 0;
};

ShowcaseRun RunShowcase(ContentLibrary& library, int scene, int64_t frames,
                        const WindowLoopSettings& settings) {
    ShowcaseRun run;
    Runtime runtime;
    runtime.SetSceneLoader(library.Loader());
    RunOptions options;
    options.frames = frames;
    InstallSubsystems(runtime, options);
    if (!runtime.LoadSceneNow(scene)) return run;
    const auto start = Clock::now();
    RunWindowLoop(runtime, options, settings, &run.report);
    run.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    run.frames = runtime.GetTime().frameCount;
    return run;
}

struct CrowdRun {
    std::vector<double> work, render;  // per frame after the first 30
    Renderer::Stats last;
};

void RunCrowd(ContentLibrary& library, int scene, bool culling, CrowdRun& into) {
    Renderer::SetCulling(culling);
    Random::InitState(1);
    Runtime runtime;
    runtime.SetSceneLoader(library.Loader());
    RunOptions options;
    options.frames = 330;
    InstallSubsystems(runtime, options);
    if (!runtime.LoadSceneNow(scene)) return;
    WindowLoopSettings unpaced;
    unpaced.vsync = false;
    unpaced.paceFrames = false;
    WindowLoopReport report;
    RunWindowLoop(runtime, options, unpaced, &report);
    for (size_t i = 30; i < report.frameWorkMs.size(); ++i)
        into.work.push_back(report.frameWorkMs[i]);
    for (size_t i = 30; i < report.renderMs.size(); ++i)
        into.render.push_back(report.renderMs[i]);
    if (auto* r = runtime.GetSubsystem<RenderSubsystem>()) into.last = r->GetRenderer().LastStats();
    Renderer::SetCulling(true);
}

}  // namespace

int main() {
    VirtualDisplay display;  // only used when there is no DISPLAY
    if (!std::getenv("DISPLAY") && !display.Running()) {
        std::fprintf(stderr, "render_bench: no display and no Xvfb\n");
        return 1;
    }
    LogCapture quiet;
    RegisterEngineTypes(TypeRegistry::Instance());
    game::RegisterGameTypes(TypeRegistry::Instance());
    ContentLibrary library(std::filesystem::path(RAGLINE_SOURCE_DIR) / "content");
    if (!library.LoadBuild()) return 1;
    ContentLibrary::SetCurrent(&library);
    const int scene = library.FindScene("showcase");
    if (scene < 0) return 1;

    // 1. whole process
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string ragline = (self.parent_path().parent_path() / "app" / "ragline").string();
    std::vector<double> process;
    for (int i = 0; i < 7 && std::filesystem::exists(ragline); ++i) {
        const double ms = RunChild(ragline, {"--scene", std::to_string(scene), "--frames", "1"});
        if (ms > 0) process.push_back(ms);
    }

    // 2 and 3: unpaced, no vsync: what a frame costs
    WindowLoopSettings unpaced;
    unpaced.vsync = false;
    unpaced.paceFrames = false;
    std::vector<double> startup;
    for (int i = 0; i < 5; ++i)
        startup.push_back(RunShowcase(library, scene, 1, unpaced).report.startupMs);
    const ShowcaseRun work = RunShowcase(library, scene, 1230, unpaced);
    std::vector<double> frames(
        work.report.frameWorkMs.begin() + std::min<size_t>(30, work.report.frameWorkMs.size()),
        work.report.frameWorkMs.end());

    // 4: paced to the target
    const ShowcaseRun paced = RunShowcase(library, scene, 300, WindowLoopSettings{});
    // From the first present on, so opening the window does not count against the rate.
    const double fps =
        static_cast<double>(paced.frames - 1) / ((paced.wallMs - paced.report.startupMs) / 1000.0);
    int late = 0;
    std::vector<double> pacedWork = paced.report.frameWorkMs;
    for (double ms : pacedWork)
        if (ms > 1000.0 / 60.0) ++late;

    std::printf("render_bench (showcase at %dx%d)\n", work.report.drawableWidth, work.report.drawableHeight);
    if (!process.empty())
        std::printf(
            "  start-up, whole process, launch to exit after frame 1: median %.1f ms (min %.1f, %zu runs)\n",
            Percentile(process, 0.5), *std::min_element(process.begin(), process.end()), process.size());
    std::printf("  start-up, window loop entry to first present:   median %.1f ms\n",
                Percentile(startup, 0.5));
    std::printf(
        "  frame work, unpaced (%zu frames):                median %.2f ms, p99 %.2f ms, max %.2f ms\n",
        frames.size(), Percentile(frames, 0.5), Percentile(frames, 0.99),
        frames.empty() ? 0.0 : *std::max_element(frames.begin(), frames.end()));
    std::printf("  of which Render hooks median %.2f ms, buffer swap median %.2f ms\n",
                Percentile(work.report.renderMs, 0.5), Percentile(work.report.presentMs, 0.5));
    std::printf("  paced to 60 fps (%lld frames):                   %.1f fps, %d frames' work over 16.7 ms\n",
                static_cast<long long>(paced.frames), fps, late);

    // 5: the crowded scene and level 3, mesh skipping off and on, alternated
    for (const char* name : {"Stress", "Level3"}) {
        int index = -1;
        for (size_t i = 0; i < library.Scenes().size(); ++i)
            if (library.Scenes()[i].name == name) index = static_cast<int>(i);
        if (index < 0) continue;
        CrowdRun off, on;
        for (int round = 0; round < 3; ++round) {
            RunCrowd(library, index, false, off);
            RunCrowd(library, index, true, on);
        }
        const double offWork = Percentile(off.work, 0.5), onWork = Percentile(on.work, 0.5);
        const double offRender = Percentile(off.render, 0.5), onRender = Percentile(on.render, 0.5);
        std::printf("  %s, unpaced, 3 x 300 frames each way, alternated:\n", name);
        std::printf("    skipping off: frame work median %.2f ms, Render hooks %.2f ms (%d meshes drawn)\n",
                    offWork, offRender, off.last.meshes);
        std::printf(
            "    skipping on:  frame work median %.2f ms, Render hooks %.2f ms (%d drawn, %d skipped)\n",
            onWork, onRender, on.last.meshes, on.last.culled);
        std::printf(
            "    lines, trails, particle systems: %d, %d, %d drawn with skipping off; %d, %d, %d drawn "
            "and %d skipped with it on\n",
            off.last.lines, off.last.trails, off.last.particleSystems, on.last.lines, on.last.trails,
            on.last.particleSystems, on.last.culledEffects);
        std::printf("    on / off:     frame work %.2f, Render hooks %.2f\n",
                    offWork > 0 ? onWork / offWork : 0.0, offRender > 0 ? onRender / offRender : 0.0);
    }
    return 0;
}
