// Level 3 played by the bot for 60 s of game time, headless, pinned to one core:
//   - simulated seconds per wall second (target: at least 100),
//   - the engine's physics step against Bullet's own stepSimulation on the same bodies, in the same
//     run (the step-cost ratio; 1.0 would be no overhead at all),
//   - peak memory of the process.
// Usage: level_bench [--scene NAME] [--seconds S] [--repeat K]
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/BotScene.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "game/Bot/AutoplayBot.h"
#include "game/GameTypes.h"

// Plays one scene with the bot several times and prints median figures for speed and physics
// overhead, plus peak memory. Pinning, type registration and the content load happen once. Each
// repeat then starts the scene in a fresh Runtime, clears the physics timers and ticks until the
// requested game time is reached. A completed repeat adds one rate, and a step-cost ratio if
// Bullet time was recorded; the medians come from the sorted lists.
int main(int argc, char** argv) {
    std::string sceneName = "Level3";
    double seconds = 60;
    int repeat = 3;
    // Arguments are read as flag and value pairs, so a last flag without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--scene"))
            sceneName = argv[i + 1];
        else if (!std::strcmp(argv[i], "--seconds"))
            seconds = std::atof(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--repeat"))
            repeat = std::max(1, std::atoi(argv[i + 1]));
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(0, &one);
    // Pinned before the runtimes exist because new threads inherit the mask; failure only changes
    // the printed label.
    const bool pinned = sched_setaffinity(0, sizeof(one), &one) == 0;

    engine::Log::SetConsoleEnabled(false);
    engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
    game::RegisterGameTypes(engine::TypeRegistry::Instance());
    engine::ContentLibrary library(std::string(RAGLINE_SOURCE_DIR) + "/content");
    engine::ContentLibrary::SetCurrent(&library);
    if (!library.LoadBuild()) {
        std::fprintf(stderr, "level_bench: the build can't be read\n");
        return 1;
    }
    int index = -1;
    // There is no break, so the last scene wins if names repeat.
    for (size_t i = 0; i < library.Scenes().size(); ++i)
        if (library.Scenes()[i].name == sceneName) index = static_cast<int>(i);
    if (index < 0) {
        std::fprintf(stderr, "level_bench: no scene named %s\n", sceneName.c_str());
        return 1;
    }

    std::vector<double> rates, ratios;
    int bodies = 0;
    for (int r = 0; r < repeat; ++r) {
        engine::RunOptions options;
        options.headless = true;
        engine::Runtime runtime;
        if (!bench::StartBotScene(runtime, library, options, index)) return 1;
        engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
        // Drops time gathered while the scene started, leaving only the ticks below.
        if (world) world->ResetTimes();
        const auto start = std::chrono::steady_clock::now();
        // The tolerance avoids an extra tick when summed steps land just under the target; 60 s
        // takes 3600 ticks.
        while (runtime.GetTime().gameTime + 1e-9 < seconds)
            runtime.Tick(1.0f / 60.0f);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        rates.push_back(seconds / wall);
        // Without a world or any Bullet time there is nothing to divide by.
        if (world && world->Times().bulletSeconds > 0) {
            ratios.push_back(world->Times().engineSeconds / world->Times().bulletSeconds);
            bodies = world->BodyCount();
        }
    }
    std::sort(rates.begin(), rates.end());
    std::sort(ratios.begin(), ratios.end());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("level %s, %.0f s of game time, %s, median of %d runs\n", sceneName.c_str(), seconds,
                pinned ? "one core" : "not pinned", repeat);
    // The upper middle value for even counts: four runs pick index 2.
    std::printf("simulated seconds per wall second  %.0f\n", rates[rates.size() / 2]);
    if (!ratios.empty())
        std::printf("physics step engine/bare Bullet    %.2f  (%d bodies)\n", ratios[ratios.size() / 2],
                    bodies);
    // Linux reports ru_maxrss in kilobytes, and the peak spans loading and all repeats.
    std::printf("peak memory                        %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
