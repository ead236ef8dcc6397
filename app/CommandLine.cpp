/*
 * Turns argv into a CommandLine record and a ParseOutcome by way of CLI11. An option that takes a
 * value is bound to a field, or to a local string when the value needs a second reading, and
 * carries a validator that refuses bad text or rewrites it plainly before CLI11 converts it. After
 * a successful parse the subcommand flags are copied out and the local strings are decoded into
 * the record. Help and error texts go back to the caller, which prints them and picks the exit
 * code.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/OptionChecks.h"

namespace app {

namespace {

/// The message with control characters written out: it quotes the arguments, which may hold
/// anything, and it must stay the one line the terminal (or a log reader) expects.
std::string OneLine(const std::string& message) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, do not turn negative where char is
    // signed: they would pass for control characters and index hex out of range. As it is they go
    // through unchanged.
    for (unsigned char c : message) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            // The upper four bits give the first digit and the lower four the second: byte 0x1b
            // comes out as \x1b.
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
// Game seconds accumulate 1/60 s a frame in a double, which stays exact to well under a frame up
// to here; far beyond it a frame no longer moves the clock and the run would never end.
constexpr double kMaxSeconds = 1e9;

}  // namespace

// An absent option leaves its field as it came in, so out should be a fresh CommandLine holding
// the defaults. After Help or Error it may be partly filled; text is set for those two outcomes
// alone.
ParseOutcome ParseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& text) {
    CLI::App app{"Ragline: swing on a web, smash the guards, free the captive."};
    app.set_help_flag("-h,--help", "Show this help and exit");
    engine::RunOptions& run = out.run;

    app.add_flag("--headless", run.headless,
                 "Run without a window: fixed 1/60 s frames, as fast as possible");
    // Every value is checked (options::...): an empty string never reads as "not given".
    app.add_option("--scene", out.scene, "Build index of the scene to start in (default: the first)")
        ->transform(options::WholeNumberOf<int>(0));
    app.add_option("--frames", run.frames, "Stop after N frames")
        ->transform(options::WholeNumberOf<int64_t>(0));
    app.add_option("--seconds", run.seconds, "Stop after S seconds of game time")
        ->transform(options::Number(0, kMaxSeconds));
    app.add_option("--data-dir", out.dataDir, "Folder for settings and save files (default: per user)")
        ->check(options::NonEmpty("a folder"));
    app.add_option("--events", out.eventsPath, "Write the event log to FILE, one JSON object per line")
        ->check(options::NonEmpty("a file"));
    app.add_option("--input", run.inputScript, "Play scripted input from a JSON-lines FILE")
        ->check(options::NonEmpty("a file"))
        ->check(CLI::ExistingFile);
    app.add_option("--record-input", run.recordInput, "Record the live input to a JSON-lines FILE")
        ->check(options::NonEmpty("a file"));
    app.add_option("--screenshot", run.screenshotPath, "Write a PNG of frame --at-frame to FILE, then exit")
        ->check(options::NonEmpty("a file"));
    // Kept as text because one value may name several frames. The validator refuses an empty
    // value, so after the parse an empty string means the option was absent.
    std::string atFrames;
    app.add_option("--at-frame", atFrames,
                   "Frame for --screenshot; several (N,N,...) write FILE-N.png for each and exit at the last")
        ->transform(options::WholeNumberList(0, std::numeric_limits<int64_t>::max()));
    app.add_option("--seed", out.seed, "Seed of the game's random numbers")
        ->transform(options::WholeNumberOf<uint32_t>());
    app.add_option("--content", out.contentDir, "Content folder (default: the game's own)")
        ->check(options::NonEmpty("a folder"));
    app.add_flag("--mute", run.mute, "No sound or music this run (the stored choices stay as they are)");
    app.add_option("--audio-out", run.audioOut, "Write what the mixer plays to a WAV FILE")
        ->check(options::NonEmpty("a file"));
    app.add_flag("--autoplay", out.autoplay, "Let the bot play: it taps where a player would");
    // Zero is refused, which keeps 0 in testLevel free to mean that the option was absent. For
    // --skin 0 is a real choice, so there -1 has that part.
    app.add_option("--level", out.testLevel, "Test launch: start at level N and store no progress")
        ->transform(options::WholeNumber(1, kMaxLevel));
    app.add_option("--skin", out.skin,
                   "Wear skin N (0 the default hero, 1..12) for this run; the saved choice stays")
        ->transform(options::WholeNumber(0, 12));
    app.add_option("--platform", out.platform, "Phone platform the run plays as: android (default) or ios")
        ->check(options::OneOf({"android", "ios"}));
    app.add_option(
           "--ads", out.ads,
           "Advertisements: demo (default: test advertisements on screen) or offline (none ever ready)")
        ->check(options::OneOf({"demo", "offline"}));
    std::string clock;
    app.add_option("--clock", clock,
                   "Start the local clock at this moment, e.g. 2026-12-24T23:59:30+01:00 (headless it then "
                   "runs with the frames, in a window with the wall clock)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // Here text is the option's value, not the output parameter of the enclosing
                // function. The parsed moment is dropped; the same text is read again after the
                // parse.
                return engine::LocalClock::ParseRoundTrip(text)
                           ? ""
                           : "expected a local moment like 2026-12-24T23:59:30+01:00, " +
                                 (text.empty() ? "found an empty string" : "found \"" + text + "\"");
            },
            "MOMENT"));
    std::string size;
    app.add_option("--size", size, "Screen size in pixels, WxH (default 540x960); also the headless layout's")
        ->transform(options::Size(kMinScreen, kMaxScreen));
    app.add_flag("--list-scenes", out.listScenes, "Print the build's scenes (INDEX KIND NAME) and exit");
    CLI::App* check = app.add_subcommand("check-content", "Check every content file and print each fault");
    check->add_option("DIR", out.checkDir, "Content folder to check (default: the game's own)")
        ->check(options::NonEmpty("a folder"));
    CLI::App* levels = app.add_subcommand(
        "levels",
        "Print the scene each level number loads and the boss predicted (LEVEL INDEX KIND NAME NEXTBOSS)");
    // An option that levels does not know is handed to the main command, so "levels 1 50 --content
    // DIR" works. Without this, main options would have to stand before the word levels.
    levels->fallthrough();
    levels->add_option("FROM", out.planFrom, "First level number (default 1)")
        ->transform(options::WholeNumber(1, kMaxLevel));
    // FROM and TO are checked one at a time, so their order and the default for TO are left to
    // main, which takes planTo 0 as not given.
    levels->add_option("TO", out.planTo, "Last level number (default FROM + 29)")
        ->transform(options::WholeNumber(1, kMaxLevel));
    CLI::App* pose =
        app.add_subcommand("record-pose", "Write the rest pose of a template's body parts to a pose asset");
    pose->fallthrough();  // --content and --data-dir belong to the main command
    pose->add_option("TEMPLATE", out.poseTemplate,
                     "Template to record, e.g. templates/heroes/DefaultHero.json")
        ->required()
        ->check(options::NonEmpty("a template path"));
    pose->add_option("OUTPUT", out.poseOutput, "Pose asset to write, e.g. settings/poses/Hero.json")
        ->required()
        ->check(options::NonEmpty("a content path"));

    // CallForHelp derives from ParseError, so its handler must come first or --help would end as
    // an error.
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
    // The checks above leave --size and --at-frame in plain digits and --clock readable, so these
    // reads cannot fail.
    if (!size.empty()) {
        const size_t x = size.find('x');
        run.windowWidth = std::stoi(size.substr(0, x));
        run.windowHeight = std::stoi(size.substr(x + 1));
    }
    if (!clock.empty()) out.clockStart = engine::LocalClock::ParseRoundTrip(clock);
    if (!atFrames.empty()) {
        std::vector<int64_t> frames;
        std::string item;
        for (std::istringstream list(atFrames); std::getline(list, item, ',');)
            frames.push_back(std::stoll(item));
        // Sorting brings equal frames together, which std::unique needs, and puts the last frame
        // at the back. From 120,60,120 the list becomes 60,120: screenshotFrame gets 120 and
        // moreScreenshotFrames keeps 60.
        std::sort(frames.begin(), frames.end());
        frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
        run.screenshotFrame = frames.back();
        frames.pop_back();
        run.moreScreenshotFrames = frames;
    }
    // This rule spans two options, so no single validator can hold it. --at-frame never yields a
    // negative number, so one below zero here means it was absent.
    if (!run.screenshotPath.empty() && run.screenshotFrame < 0) {
        text = "--screenshot needs --at-frame N (see --help)";
        return ParseOutcome::Error;
    }
    return ParseOutcome::Run;
}

}  // namespace app
