// The `ragline` executable: plays the game in a window, or headless with a fixed frame delta; also
// lists the build's scenes and checks the content files.
#include <cstdio>
#include <vector>
#include <cstdlib>
#include <sstream>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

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
#include "game/SDKIntegration/ScreenshotTaker.h"
#include "game/Save/SaveManager.h"
#include "game/Skins/CardsCounter.h"
#include "game/GameTypes.h"
#include "game/Tools/LevelPlan.h"
#include "game/Tools/PoseRecorder.h"

namespace {

/// The content folder: --content, else the source tree's (a developer build), else next to the binary.
std::filesystem::path DefaultContentDir(const char* argv0) {
#ifdef RAGLINE_CONTENT_DIR
    if (std::filesystem::is_directory(RAGLINE_CONTENT_DIR)) return RAGLINE_CONTENT_DIR;
#endif
    std::error_code ec;
    auto exe = std::filesystem::weakly_canonical(argv0, ec);
    if (!ec) {
        auto beside = exe.parent_path() / "content";
        if (std::filesystem::is_directory(beside)) return beside;
    }
    return "content";
}

int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "ragline: %s\n", message.c_str());
    return code;
}

}  // namespace

// Smaller than a thumbnail nothing can be read; larger than 8K no GPU buffer is sure to fit.
constexpr int kMinScreen = 120;
constexpr int kMaxScreen = 8192;

int main(int argc, char** argv) {
    CLI::App app{"Ragline: swing on a web, smash the guards, free the captive."};
    app.set_help_flag("-h,--help", "Show this help and exit");

    engine::RunOptions run;
    int scene = 0;
    bool listScenes = false;
    bool autoplay = false;
    std::string dataDir, eventsPath, contentDir;
    uint32_t seed = 1;
    std::string checkDir;

    app.add_flag("--headless", run.headless,
                 "Run without a window: fixed 1/60 s frames, as fast as possible");
    app.add_option("--scene", scene, "Build index of the scene to start in (default: the first)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--frames", run.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--seconds", run.seconds, "Stop after S seconds of game time")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", dataDir, "Folder for settings and save files (default: per user)");
    app.add_option("--events", eventsPath, "Write the event log to FILE, one JSON object per line");
    app.add_option("--input", run.inputScript, "Play scripted input from a JSON-lines FILE")
        ->check(CLI::ExistingFile);
    app.add_option("--record-input", run.recordInput, "Record the live input to a JSON-lines FILE");
    app.add_option("--screenshot", run.screenshotPath, "Write a PNG of frame --at-frame to FILE, then exit");
    std::string atFrames;
    app.add_option("--at-frame", atFrames,
                   "Frame for --screenshot; several (N,N,...) write FILE-N.png for each and exit at the last");
    app.add_option("--seed", seed, "Seed of the game's random numbers");
    app.add_option("--content", contentDir, "Content folder (default: the game's own)");
    app.add_flag("--mute", run.mute, "No sound or music this run (the stored choices stay as they are)");
    app.add_option("--audio-out", run.audioOut, "Write what the mixer plays to a WAV FILE");
    app.add_flag("--autoplay", autoplay, "Let the bot play: it taps where a player would");
    int testLevel = 0;
    app.add_option("--level", testLevel, "Test launch: start at level N and store no progress")
        ->check(CLI::Range(1, 1000000));
    int skin = -1;
    app.add_option("--skin", skin, "Wear skin N (0 the default hero, 1..12) for this run; the saved choice stays")
        ->check(CLI::Range(0, 12));
    std::string platform = "android";
    app.add_option("--platform", platform, "Phone platform the run plays as: android (default) or ios")
        ->check(CLI::IsMember({"android", "ios"}));
    std::string ads = "demo";
    app.add_option("--ads", ads,
                   "Advertisements: demo (default: test advertisements on screen) or offline (none ever ready)")
        ->check(CLI::IsMember({"offline", "demo"}));
    std::string clock;
    app.add_option("--clock", clock,
                   "Start the local clock at this moment, e.g. 2026-12-24T23:59:30+01:00 (headless it then "
                   "runs with the frames, in a window with the wall clock)");
    std::string size;
    app.add_option("--size", size, "Screen size in pixels, WxH (default 540x960); also the headless layout's");
    app.add_flag("--list-scenes", listScenes, "Print the build's scenes (INDEX KIND NAME) and exit");
    CLI::App* check = app.add_subcommand("check-content", "Check every content file and print each fault");
    check->add_option("DIR", checkDir, "Content folder to check (default: the game's own)");
    int planFrom = 1, planTo = 0;
    CLI::App* levels = app.add_subcommand(
        "levels",
        "Print the scene each level number loads and the boss predicted (LEVEL INDEX KIND NAME NEXTBOSS)");
    levels->fallthrough();
    levels->add_option("FROM", planFrom, "First level number (default 1)")->check(CLI::Range(1, 1000000));
    levels->add_option("TO", planTo, "Last level number (default FROM + 29)")->check(CLI::Range(1, 1000000));
    std::string poseTemplate, poseOutput;
    CLI::App* pose =
        app.add_subcommand("record-pose", "Write the rest pose of a template's body parts to a pose asset");
    pose->fallthrough();  // --content and --data-dir belong to the main command
    pose->add_option("TEMPLATE", poseTemplate, "Template to record, e.g. templates/heroes/DefaultHero.json")
        ->required();
    pose->add_option("OUTPUT", poseOutput, "Pose asset to write, e.g. settings/poses/Hero.json")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", app.help().c_str());
        return 0;
    } catch (const CLI::ParseError& e) {
        return Fail(2, std::string(e.what()) + " (see --help)");
    }
    if (!size.empty()) {
        int w = 0, h = 0;
        char tail = 0;
        if (std::sscanf(size.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < kMinScreen || h < kMinScreen ||
            w > kMaxScreen || h > kMaxScreen)
            return Fail(2, "--size must be WxH in pixels, each from " + std::to_string(kMinScreen) + " to " +
                               std::to_string(kMaxScreen) + ", not \"" + size + "\"");
        run.windowWidth = w;
        run.windowHeight = h;
    }
    std::optional<engine::LocalTime> clockStart;
    if (!clock.empty()) {
        clockStart = engine::LocalClock::ParseRoundTrip(clock);
        if (!clockStart)
            return Fail(2, "--clock " + clock + ": not a local moment like 2026-12-24T23:59:30+01:00 (see --help)");
    }
    if (!atFrames.empty()) {
        std::vector<int64_t> frames;
        std::string item;
        for (std::istringstream list(atFrames); std::getline(list, item, ',');) {
            char* end = nullptr;
            const long long n = std::strtoll(item.c_str(), &end, 10);
            if (item.empty() || *end != '\0' || n < 0)
                return Fail(2, "--at-frame takes frame numbers N or N,N,..., not \"" + atFrames + "\"");
            frames.push_back(n);
        }
        std::sort(frames.begin(), frames.end());
        frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
        run.screenshotFrame = frames.back();
        frames.pop_back();
        run.moreScreenshotFrames = frames;
    }
    if (!run.screenshotPath.empty() && run.screenshotFrame < 0)
        return Fail(2, "--screenshot needs --at-frame N (see --help)");

    engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
    game::RegisterGameTypes(engine::TypeRegistry::Instance());
    engine::Overlay::AddTool("Delete all saves", &game::SaveManager::RemoveSaves);

    if (check->parsed()) {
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
    engine::ContentLibrary::SetCurrent(&library);
    if (pose->parsed()) {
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
    if (levels->parsed()) {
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
    if (scene >= static_cast<int>(library.Scenes().size()))
        return Fail(2, "--scene " + std::to_string(scene) + ": the build has " +
                           std::to_string(library.Scenes().size()) + " scenes (see --list-scenes)");

    if (!dataDir.empty()) engine::DataFolder::Set(dataDir);
    if (std::string error = engine::DataFolder::Ensure(); !error.empty()) return Fail(2, error);
    if (!eventsPath.empty()) {
        std::string error;
        if (!engine::EventLog::OpenFile(eventsPath, error)) return Fail(2, error);
    }

    const bool windowed = !run.headless && engine::DisplayAvailable();
    if (!run.screenshotPath.empty() && !windowed)
        return Fail(2, run.headless
                           ? "--screenshot draws the frame in a window; it can't be used with --headless"
                           : "--screenshot needs a display (run it under Xvfb where there is none)");
    run.headless = !windowed;
    engine::Random::InitState(seed);
    if (clockStart) {
        // Headless, the clock runs with the frames (so a run crosses midnight the same way each time).
        if (windowed)
            engine::LocalClock::SetStart(*clockStart, &engine::LocalClock::WallSeconds);
        else
            engine::LocalClock::SetStart(*clockStart, [] {
                engine::Runtime* r = engine::Runtime::Current();
                return r ? r->GetTime().unscaledTime : 0.0;
            });
    }
    game::LevelManager::SetLaunchLevel(testLevel);
    if (skin >= 0) game::CardsCounter::SetLaunchSkin(static_cast<game::SkinType>(skin));
    game::PlatformSelector::SetLaunchPlatform(platform == "ios" ? game::PlatformType::IOS
                                                                : game::PlatformType::Android);

    game::ScreenshotTaker::Install(library);
    if (ads == "demo")
        engine::Sdk::Use(std::make_unique<engine::DemoSdk>());
    else
        engine::Sdk::Use(std::make_unique<engine::OfflineSdk>());

    int code = 0;
    {
        engine::Runtime runtime;
        runtime.SetSceneLoader(library.Loader());
        engine::InstallSubsystems(runtime, run);
        engine::DemoSdk::Install(runtime);
        if (autoplay) game::AutoplayBot::Install(runtime);
        if (!runtime.LoadSceneNow(scene)) {
            code = Fail(1, "scene " + std::to_string(scene) + " (" + library.Scenes()[scene].path +
                               ") can't be loaded");
        } else {
            code = windowed ? engine::RunWindowed(runtime, run) : engine::RunHeadless(runtime, run);
        }
    }
    engine::Sdk::Use(nullptr);
    engine::EventLog::CloseFile();
    return code;
}
