#pragma once
// check-content on one component: a scene of one object holding it, written to a folder of the test's
// own and checked the way `ragline check-content` checks a scene file.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineTypes.h"
#include "game/GameTypes.h"

namespace contentcheck {

/// The faults check-content finds in a scene of kind `kind` whose one object holds `component` (a
/// JSON object).
inline std::vector<engine::ContentError> CheckComponent(const std::string& component,
                                                        const std::string& kind) {
    engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
    game::RegisterGameTypes(engine::TypeRegistry::Instance());
    const auto dir =
        std::filesystem::temp_directory_path() / ("ragline_component_check_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes/Check.json")
        << R"({"scene": "Check", "kind": ")" << kind << R"(", "objects": [
        {"id": 1, "name": "Thing", "components": [)"
        << component << R"(]}]})";
    engine::ContentLibrary library(dir);
    auto faults = library.CheckFile("scenes/Check.json");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return faults;
}

/// The faults one per line, for a failure message.
inline std::string FaultLines(const std::vector<engine::ContentError>& faults) {
    std::string out;
    for (const auto& f : faults)
        out += f.ToString() + "\n";
    return out;
}

}  // namespace contentcheck
