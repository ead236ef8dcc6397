// The `ragline` executable: plays the game in a window, or headless with a fixed frame delta; also
// lists the build's scenes and checks the content files.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/DemoSdk.h"
#include "engine/platform/Overlay.h"
#include "engine/storage/DataFolder.h"
#include "engine/time/LocalClock.h"
#include "game/Bot/AutoplayBot.h"
#include "game/Frame/PlatformSelector.h"
#include "game/GameManager/LevelManager.h"
#include "game/GameTypes.h"
#include "game/SDKIntegration/ScreenshotTaker.h"
#include "game/Save/SaveManager.h"
#include "game/Skins/CardsCounter.h"
#include "game/Tools/LevelPlan.h"
#include "game/Tools/PoseRecorder.h"

namespace {

/// The content folder: --content, else the source tree's (a developer build), else next to the binary.
std::filesystem::path DefaultContentDir(const char* argv0) {
#ifdef RAGLINE_CONTENT_DIR
    // The callers deal with --content before coming here. The compiled-in folder counts only while
    // it exists, so a binary taken to another machine moves on to the next choice.
    if (std::filesystem::is_directory(RAGLINE_CONTENT_DIR)) return RAGLINE_CONTENT_DIR;
#endif
    std::error_code ec;
    // Symbolic links are followed, so a link to the binary leads to the content beside the real
    // file. With the error_code a path that can't be resolved does not throw but falls through to
    // "content" in the current folder.
    auto exe = std::filesystem::weakly_canonical(argv0, ec);
    if (!ec) {
        auto beside = exe.parent_path() / "content";
        if (std::filesystem::is_directory(beside)) return beside;
    }
    return "content";
}

// Returns the code it is given, so a caller can report and leave in one statement. In main, 2
// stands for a refused command line or set-up and 1 for trouble with the content.
int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "ragline: %s\n", message.c_str());
    return code;
}

}  // namespace

static_assert(app::kMaxLevel == game::LevelManager::MaxLevel,
              "the command line takes the levels the run counts to");

// The work goes from cheap to costly. Commands that need nothing but content return before main
// sets the data folder or opens the event log; then the options of a real run are checked; then
// the process-wide settings are made, ahead of the runtime that will use them; last comes the run
// itself.
int main(int argc, char** argv) {
    app::CommandLine cl;
    std::string text;
    switch (app::ParseCommandLine(argc, argv, cl, text)) {
        case app::ParseOutcome::Help:
            std::printf("%s", text.c_str());
            return 0;
        case app::ParseOutcome::Error:
            return Fail(2, text);
        case app::ParseOutcome::Run:
            break;
    }
    engine::RunOptions& run = cl.run;
    const int scene = cl.scene;
    const bool listScenes = cl.listScenes;
    const bool autoplay = cl.autoplay;
    const std::string& dataDir = cl.dataDir;
    const std::string& eventsPath = cl.eventsPath;
    const std::string& contentDir = cl.contentDir;
    const uint32_t seed = cl.seed;
    const std::string& checkDir = cl.checkDir;
    const std::string& poseTemplate = cl.poseTemplate;
    const std::string& poseOutput = cl.poseOutput;
    const int testLevel = cl.testLevel;
    const std::string& platform = cl.platform;
    int planFrom = cl.planFrom, planTo = cl.planTo;
    const std::string& ads = cl.ads;
    const std::optional<engine::LocalTime>& clockStart = cl.clockStart;

    engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
    game::RegisterGameTypes(engine::TypeRegistry::Instance());
    engine::Overlay::AddTool("Delete all saves", &game::SaveManager::RemoveSaves);

    // Reads its own DIR, not --content, and never makes this library the current one. Faults go to
    // stdout and the summary to stderr, so the list can be piped by itself.
    if (cl.checkContent) {
        engine::ContentLibrary library(checkDir.empty() ? DefaultContentDir(argv[0])
                                                        : std::filesystem::path(checkDir));
        auto faults = library.CheckAll();
        for (const auto& f : faults)
            std::printf("%s\n", f.ToString().c_str());
        if (!faults.empty()) {
            std::fprintf(stderr, "check-content: %zu fault%s in %s\n", faults.size(),
                         faults.size() == 1 ? "" : "s", library.Root().string().c_str());
            return 1;
        }
        std::fprintf(stderr, "check-content: %s is clean\n", library.Root().string().c_str());
        return 0;
    }

    engine::ContentLibrary library(contentDir.empty() ? DefaultContentDir(argv[0])
                                                      : std::filesystem::path(contentDir));
    // Takes the address of a local, so library must outlive its users; the runtime below sits in
    // an inner block and is destroyed first.
    engine::ContentLibrary::SetCurrent(&library);
    if (cl.recordPose) {
        std::string error;
        if (game::RecordPose(library, poseTemplate, poseOutput, error) != 0) return Fail(1, error);
        std::fprintf(stderr, "record-pose: wrote %s\n", (library.Root() / poseOutput).string().c_str());
        return 0;
    }
    std::vector<engine::ContentError> faults;
    if (!library.LoadBuild(&faults)) {
        for (const auto& f : faults)
            std::fprintf(stderr, "%s\n", f.ToString().c_str());
        return Fail(1, "the build's scene list in " + library.Root().string() + " can't be read");
    }
    if (cl.planLevels) {
        // The parser refuses a typed 0, so 0 means TO was left out. FROM 5 then gives levels 5 to
        // 34, thirty in all.
        if (planTo == 0) planTo = planFrom + 29;
        if (planTo < planFrom) return Fail(2, "levels: TO is below FROM");
        std::string error;
        const auto plan = game::PlanLevels(library, planFrom, planTo, error);
        if (!error.empty()) return Fail(1, error);
        for (const auto& l : plan)
            std::printf("%d %d %s %s %s\n", l.level, l.index, l.kind.c_str(), l.name.c_str(),
                        l.nextBoss.c_str());
        return 0;
    }
    if (listScenes) {
        const auto& scenes = library.Scenes();
        for (size_t i = 0; i < scenes.size(); ++i)
            std::printf("%zu %s %s\n", i, scenes[i].kind.c_str(), scenes[i].name.c_str());
        return 0;
    }
    // The option's check already refuses negative numbers, so the upper bound is what remains:
    // with three scenes, 0 to 2 pass. In a build with no scenes even the default 0 fails.
    if (scene >= static_cast<int>(library.Scenes().size()))
        return Fail(2, "--scene " + std::to_string(scene) + ": the build has " +
                           std::to_string(library.Scenes().size()) + " scenes (see --list-scenes)");

    if (!dataDir.empty()) engine::DataFolder::Set(dataDir);
    if (std::string error = engine::DataFolder::Ensure(); !error.empty()) return Fail(2, error);
    if (!eventsPath.empty()) {
        std::string error;
        if (!engine::EventLog::OpenFile(eventsPath, error)) return Fail(2, error);
    }

    // With no display the run turns headless instead of failing, unless a screenshot was asked
    // for.
    const bool windowed = !run.headless && engine::DisplayAvailable();
    // Must stand before run.headless is overwritten below: its value as parsed tells a --headless
    // run from a missing display, and so picks the message.
    if (!run.screenshotPath.empty() && !windowed)
        return Fail(2, run.headless
                           ? "--screenshot draws the frame in a window; it can't be used with --headless"
                           : "--screenshot needs a display (run it under Xvfb where there is none)");
    run.headless = !windowed;
    // Seeded before the first scene loads, so numbers drawn during loading follow the seed too.
    // Without --seed it is 1, the same on each run.
    engine::Random::InitState(seed);
    if (clockStart) {
        // Headless, the clock runs with the frames (so a run crosses midnight the same way each time).
        if (windowed)
            engine::LocalClock::SetStart(*clockStart, &engine::LocalClock::WallSeconds);
        else
            engine::LocalClock::SetStart(*clockStart, [] {
                // Looked up at each call because no runtime exists yet when the clock is set;
                // until one is current the elapsed time reads 0.
                engine::Runtime* r = engine::Runtime::Current();
                return r ? r->GetTime().unscaledTime : 0.0;
            });
    }
    game::LevelManager::SetLaunchLevel(testLevel);
    // The cast relies on the 0 to 12 check in the parser. The -1 for "not given" must not reach
    // it.
    if (cl.skin >= 0) game::CardsCounter::SetLaunchSkin(static_cast<game::SkinType>(cl.skin));
    game::PlatformSelector::SetLaunchPlatform(platform == "ios" ? game::PlatformType::IOS
                                                                : game::PlatformType::Android);

    game::ScreenshotTaker::Install(library);
    if (ads == "demo")
        engine::Sdk::Use(std::make_unique<engine::DemoSdk>());
    else
        engine::Sdk::Use(std::make_unique<engine::OfflineSdk>());

    int code = 0;
    {
        // The order counts: the loader is needed by LoadSceneNow, and the subsystems and the bot
        // are in place before the first scene is loaded.
        engine::Runtime runtime;
        runtime.SetSceneLoader(library.Loader());
        engine::InstallSubsystems(runtime, run);
        engine::DemoSdk::Install(runtime);
        if (autoplay) game::AutoplayBot::Install(runtime);
        // A failure sets code instead of returning, so the clean-up after the block still runs.
        // The index into Scenes() is valid because the range was checked above.
        if (!runtime.LoadSceneNow(scene)) {
            code = Fail(1, "scene " + std::to_string(scene) + " (" + library.Scenes()[scene].path +
                               ") can't be loaded");
        } else {
            code = windowed ? engine::RunWindowed(runtime, run) : engine::RunHeadless(runtime, run);
        }
    }
    // The runtime is gone by now, since its block has ended. Released any earlier, the SDK and the
    // event log would be missing while the runtime was still being torn down.
    engine::Sdk::Use(nullptr);
    engine::EventLog::CloseFile();
    return code;
}
