// A level switch of the run of levels: from the next level asked for (the level controller's next,
// through the level manager: the counter stored, the progress saved, the scene chosen) to the end of
// the new level's first frame, against loading the same scene straight by its build index and
// running its first frame. Also the memory after many switches, to show nothing stays behind.
//   run_bench [SWITCHES]   (default 40)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/RunOptions.h"
#include "engine/storage/DataFolder.h"
#include "game/GameManager/GameController.h"
#include "game/GameManager/LevelController.h"
#include "game/GameManager/LevelManager.h"
#include "game/GameTypes.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

constexpr float Frame = 1.0f / 60.0f;

}  // namespace

int main(int argc, char** argv) {
    const int switches = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
    game::RegisterGameTypes(engine::TypeRegistry::Instance());
    std::string pattern = (std::filesystem::temp_directory_path() / "ragline-run-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 1;
    engine::DataFolder::Set(pattern);

    engine::ContentLibrary library(RAGLINE_SOURCE_DIR "/content");
    engine::ContentLibrary::SetCurrent(&library);
    if (!library.LoadBuild()) return 1;
    engine::Random::InitState(1);
    {
        engine::Runtime runtime;
        runtime.SetSceneLoader(library.Loader());
        engine::RunOptions options;
        options.headless = true;
        engine::InstallSubsystems(runtime, options);
        if (!runtime.LoadSceneNow(0)) return 1;
        runtime.Tick(Frame);  // the start scene asks for the current level
        runtime.Tick(Frame);

        std::vector<double> viaRun, direct;
        long memoryAfterFirst = 0;
        for (int i = 0; i < switches; ++i) {
            game::LevelController* level = game::GameController::CurrentLevel();
            if (!level || !game::LevelManager::Instance()) {
                std::fprintf(stderr, "run_bench: no level is playing\n");
                return 1;
            }
            const int loadsBefore = runtime.SceneLoadCount();
            auto t0 = Clock::now();
            level->NextLevel();
            runtime.Tick(Frame);  // the switch happens at the end of this frame
            runtime.Tick(Frame);  // the new level's first frame
            viaRun.push_back(Ms(Clock::now() - t0));
            if (runtime.SceneLoadCount() != loadsBefore + 1) {
                std::fprintf(stderr, "run_bench: the next level did not load\n");
                return 1;
            }
            // The same scene again, straight by its build index, with its first frame.
            const int index = runtime.ActiveScene()->BuildIndex();
            t0 = Clock::now();
            runtime.LoadScene(index);
            runtime.Tick(Frame);
            runtime.Tick(Frame);
            direct.push_back(Ms(Clock::now() - t0));
            if (i == 0) memoryAfterFirst = ResidentKb();
        }
        // Each measured pair also runs one frame of the old level before the switch; both sides alike.
        const double run = Median(viaRun), bare = Median(direct);
        std::printf("level switch via the run: median %.2f ms, max %.2f ms (%d switches)\n", run,
                    *std::max_element(viaRun.begin(), viaRun.end()), switches);
        std::printf("same scenes loaded by index: median %.2f ms\n", bare);
        std::printf("run / direct %.3f\n", bare > 0 ? run / bare : 0.0);
        std::printf("memory after the first switch %ld KB, after the last %ld KB\n", memoryAfterFirst,
                    ResidentKb());
    }  // the run ends: the progress is saved once more before the folder goes
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
    return 0;
}
