// The command line: arguments split at NUL bytes (at most 24). Whatever they are, parsing ends in a
// run, the help, or one line saying what is wrong.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"ragline"};
    std::string current;
    for (size_t i = 0; i < size && args.size() < 25; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    if (!current.empty() && args.size() < 25) args.push_back(current);
    std::vector<const char*> argv;
    for (const auto& a : args)
        argv.push_back(a.c_str());
    app::CommandLine cl;
    std::string text;
    switch (app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), cl, text)) {
        case app::ParseOutcome::Error:
            if (text.empty() || text.find('\n') != std::string::npos) __builtin_trap();  // one line
            break;
        case app::ParseOutcome::Help:
            if (text.empty()) __builtin_trap();
            break;
        case app::ParseOutcome::Run:
            if (cl.scene < 0 || cl.run.frames < -1 || cl.run.screenshotFrame < -1) __builtin_trap();
            break;
    }
    return 0;
}
