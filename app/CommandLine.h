#pragma once
// The `ragline` command line: every option and subcommand, parsed into one plain record, so the
// parsing can be driven by tests and the fuzzer without starting the game.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/RunOptions.h"
#include "engine/time/LocalClock.h"

namespace app {

/// Level numbers a test launch or the level plan may name: those the run counts to. The command line
/// does not link the game, so main checks this against the level manager's own limit.
constexpr int64_t kMaxLevel = 1000000;

struct CommandLine {
    engine::RunOptions run;
    int scene = 0;
    bool listScenes = false;
    bool autoplay = false;
    std::string dataDir, eventsPath, contentDir;
    uint32_t seed = 1;
    bool checkContent = false;
    std::string checkDir;
    bool recordPose = false;
    std::string poseTemplate, poseOutput;
    int testLevel = 0;  // --level: 0 plays the stored level
    int skin = -1;      // --skin: the skin worn this run (-1: the saved choice)
    std::string platform = "android";
    bool planLevels = false;  // the levels subcommand
    int planFrom = 1, planTo = 0;
    std::string ads = "demo";  // demo: test advertisements on screen; offline: none ever ready
    std::optional<engine::LocalTime> clockStart;  // --clock: where the local clock starts
};

enum class ParseOutcome {
    Run,    // go on with `out`
    Help,   // `text` is the help; exit 0
    Error,  // `text` is one line saying what is wrong; exit 2
};

/// Parses `argv` (argv[0] is the program) into `out`.
ParseOutcome ParseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& text);

}  // namespace app
