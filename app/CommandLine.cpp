#include "app/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include <CLI/CLI.hpp>

namespace app {

namespace {

/// The message with control characters written out: it quotes the arguments, which may hold
/// anything, and it must stay the one line the terminal (or a log reader) expects.
std::string OneLine(const std::string& message) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char c : message) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Smaller than a thumbnail nothing can be read; larger than 8K no GPU buffer is sure to fit.
constexpr int kMinScreen = 120;
constexpr int kMaxScreen = 8192;

}  // namespace

ParseOutcome ParseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& text) {
    CLI::App app{"Ragline: swing on a web, smash the guards, free the captive."};
    app.set_help_flag("-h,--help", "Show this help and exit");
    engine::RunOptions& run = out.run;

    app.add_flag("--headless", run.headless,
                 "Run without a window: fixed 1/60 s frames, as fast as possible");
    app.add_option("--scene", out.scene, "Build index of the scene to start in (default: the first)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--frames", run.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--seconds", run.seconds, "Stop after S seconds of game time")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", out.dataDir, "Folder for settings and save files (default: per user)");
    app.add_option("--events", out.eventsPath, "Write the event log to FILE, one JSON object per line");
    app.add_option("--input", run.inputScript, "Play scripted input from a JSON-lines FILE")
        ->check(CLI::ExistingFile);
    app.add_option("--record-input", run.recordInput, "Record the live input to a JSON-lines FILE");
    app.add_option("--screenshot", run.screenshotPath, "Write a PNG of frame --at-frame to FILE, then exit");
    std::string atFrames;
    app.add_option("--at-frame", atFrames,
                   "Frame for --screenshot; several (N,N,...) write FILE-N.png for each and exit at the last");
    app.add_option("--seed", out.seed, "Seed of the game's random numbers");
    app.add_option("--content", out.contentDir, "Content folder (default: the game's own)");
    app.add_flag("--mute", run.mute, "No sound or music this run (the stored choices stay as they are)");
    app.add_option("--audio-out", run.audioOut, "Write what the mixer plays to a WAV FILE");
    app.add_flag("--autoplay", out.autoplay, "Let the bot play: it taps where a player would");
    app.add_option("--level", out.testLevel, "Test launch: start at level N and store no progress")
        ->check(CLI::Range(1, 1000000));
    app.add_option("--platform", out.platform, "Phone platform the run plays as: android (default) or ios")
        ->check(CLI::IsMember({"android", "ios"}));
    app.add_option("--ads", out.ads,
                   "Advertisements: demo (default: test advertisements on screen) or offline (none ever ready)")
        ->check(CLI::IsMember({"offline", "demo"}));
    std::string clock;
    app.add_option("--clock", clock,
                   "Start the local clock at this moment, e.g. 2026-12-24T23:59:30+01:00 (headless it then "
                   "runs with the frames, in a window with the wall clock)");
    std::string size;
    app.add_option("--size", size, "Screen size in pixels, WxH (default 540x960); also the headless layout's");
    app.add_flag("--list-scenes", out.listScenes, "Print the build's scenes (INDEX KIND NAME) and exit");
    CLI::App* check = app.add_subcommand("check-content", "Check every content file and print each fault");
    check->add_option("DIR", out.checkDir, "Content folder to check (default: the game's own)");
    CLI::App* levels = app.add_subcommand(
        "levels",
        "Print the scene each level number loads and the boss predicted (LEVEL INDEX KIND NAME NEXTBOSS)");
    levels->fallthrough();
    levels->add_option("FROM", out.planFrom, "First level number (default 1)")->check(CLI::Range(1, 1000000));
    levels->add_option("TO", out.planTo, "Last level number (default FROM + 29)")->check(CLI::Range(1, 1000000));
    CLI::App* pose =
        app.add_subcommand("record-pose", "Write the rest pose of a template's body parts to a pose asset");
    pose->fallthrough();  // --content and --data-dir belong to the main command
    pose->add_option("TEMPLATE", out.poseTemplate, "Template to record, e.g. templates/heroes/DefaultHero.json")
        ->required();
    pose->add_option("OUTPUT", out.poseOutput, "Pose asset to write, e.g. settings/poses/Hero.json")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        text = app.help();
        return ParseOutcome::Help;
    } catch (const CLI::ParseError& e) {
        text = OneLine(e.what()) + " (see --help)";
        return ParseOutcome::Error;
    }
    out.checkContent = check->parsed();
    out.recordPose = pose->parsed();
    out.planLevels = levels->parsed();
    if (!size.empty()) {
        int w = 0, h = 0;
        char tail = 0;
        if (std::sscanf(size.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < kMinScreen || h < kMinScreen ||
            w > kMaxScreen || h > kMaxScreen) {
            text = OneLine("--size must be WxH in pixels, each from " + std::to_string(kMinScreen) + " to " +
                           std::to_string(kMaxScreen) + ", not \"" + size + "\"");
            return ParseOutcome::Error;
        }
        run.windowWidth = w;
        run.windowHeight = h;
    }
    if (!clock.empty()) {
        out.clockStart = engine::LocalClock::ParseRoundTrip(clock);
        if (!out.clockStart) {
            text = OneLine("--clock " + clock + ": not a local moment like 2026-12-24T23:59:30+01:00 (see --help)");
            return ParseOutcome::Error;
        }
    }
    if (!atFrames.empty()) {
        std::vector<int64_t> frames;
        std::string item;
        for (std::istringstream list(atFrames); std::getline(list, item, ',');) {
            char* end = nullptr;
            errno = 0;
            const long long n = std::strtoll(item.c_str(), &end, 10);
            if (item.empty() || *end != '\0' || n < 0 || errno == ERANGE) {
                text = OneLine("--at-frame takes frame numbers N or N,N,..., not \"" + atFrames + "\"");
                return ParseOutcome::Error;
            }
            frames.push_back(n);
        }
        std::sort(frames.begin(), frames.end());
        frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
        run.screenshotFrame = frames.back();
        frames.pop_back();
        run.moreScreenshotFrames = frames;
    }
    if (!run.screenshotPath.empty() && run.screenshotFrame < 0) {
        text = "--screenshot needs --at-frame N (see --help)";
        return ParseOutcome::Error;
    }
    return ParseOutcome::Run;
}

}  // namespace app
