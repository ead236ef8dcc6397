/*
 * Gives fuzz targets a per-process working area and the file helpers to use it. The scratch folder
 * is the root: the data folder and the content copy both sit under it, and the content list is
 * read from that copy. Folder, copy and list are built on first call and kept in function statics,
 * so later calls return the same objects.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/content/EngineTypes.h"
#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "game/GameTypes.h"

namespace fuzz {

const std::filesystem::path& Scratch() {
    static const std::filesystem::path dir = [] {
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        auto d = base / ("ragline_fuzz_" + std::to_string(::getpid()));
        // A process id can be reused, so leftovers under the same name are cleared before the
        // folder is made.
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        // Each libFuzzer run is one process; its folder goes with it.
        std::atexit([] { std::error_code ec; std::filesystem::remove_all(Scratch(), ec); });
        return d;
    }();
    return dir;
}

void Setup() {
    static bool done = false;
    if (done) return;
    done = true;
    // RAGLINE_FUZZ_LOG=1 shows the game's log, to see what an entry did.
    const char* verbose = std::getenv("RAGLINE_FUZZ_LOG");
    // Only the first character counts; an unset or empty variable keeps the console quiet.
    engine::Log::SetConsoleEnabled(verbose && *verbose == '1');
    // Whatever a run stores goes to the scratch folder, never the developer's own data folder.
    engine::DataFolder::Set(Scratch() / "data");
    engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
    game::RegisterGameTypes(engine::TypeRegistry::Instance());
}

const std::filesystem::path& ContentCopy() {
    static const std::filesystem::path dir = [] {
        auto d = Scratch() / "content";
        // The source root is fixed at build time. A failed copy throws, since no error code is
        // passed.
        std::filesystem::copy(std::filesystem::path(RAGLINE_SOURCE_DIR) / "content", d,
                              std::filesystem::copy_options::recursive);
        return d;
    }();
    return dir;
}

const std::vector<std::string>& ContentFiles() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(ContentCopy()))
            if (e.is_regular_file() && e.path().extension() == ".json")
                out.push_back(std::filesystem::relative(e.path(), ContentCopy()).generic_string());
        // Directory iteration order is unspecified; sorting gives the same index the same file on
        // each run.
        std::sort(out.begin(), out.end());
        return out;
    }();
    return files;
}

void WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The name is a copy, but the rest is a view into data and must not outlive it. "a.json\n{}"
// splits into "a.json" and "{}"; with no newline, everything is the name and the rest is empty.
std::pair<std::string, std::string_view> SplitHeader(const uint8_t* data, size_t size) {
    std::string_view all(reinterpret_cast<const char*>(data), size);
    const size_t nl = all.find('\n');
    if (nl == std::string_view::npos) return {std::string(all), {}};
    return {std::string(all.substr(0, nl)), all.substr(nl + 1)};
}

}  // namespace fuzz
