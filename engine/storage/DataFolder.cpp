// Picks the data folder (--data-dir, else a valid XDG_DATA_HOME, else HOME), creates it on first use and
// says plainly why when it cannot; a change of folder bumps a generation so cached files are reread.
#include "engine/storage/DataFolder.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include <fmt/format.h>

namespace engine {

namespace {

struct FolderState {
    std::optional<std::filesystem::path> chosen;  // empty: the per-user default
    std::filesystem::path resolved;               // valid while `ready`
    bool ready = false;
    // Starts at 1, so a holder that begins with 0 sees a change on its first look.
    uint64_t generation = 1;
};

FolderState& State() {
    static FolderState state;
    return state;
}

std::filesystem::path Chosen() {
    FolderState& s = State();
    return s.chosen ? *s.chosen : DataFolder::Default();
}

}  // namespace

void DataFolder::Set(const std::filesystem::path& path) {
    FolderState& s = State();
    std::error_code ec;
    // Resolved now, so a later change of the current folder does not move it: "../data" given in
    // /home/game becomes /home/data. An empty path is kept as it is for Ensure to refuse.
    std::filesystem::path absolute = path.empty() ? path : std::filesystem::absolute(path, ec);
    s.chosen = ec ? path : absolute.lexically_normal();
    s.ready = false;
    ++s.generation;
}

void DataFolder::UseDefault() {
    FolderState& s = State();
    s.chosen.reset();
    s.ready = false;
    ++s.generation;
}

std::filesystem::path DataFolder::Default() {
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "ragline";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "ragline";
    return {};
}

std::string DataFolder::Ensure() {
    FolderState& s = State();
    // Only success is cached; after a failure the next call tries again.
    if (s.ready) return {};
    std::filesystem::path folder = Chosen();
    // An empty path can come from Set or from a missing environment; `chosen` tells which message
    // fits.
    if (folder.empty() && s.chosen) return "The data folder given is an empty path";
    if (folder.empty())
        return "No data folder: neither XDG_DATA_HOME nor HOME is set, and none was given (--data-dir DIR)";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return fmt::format("Cannot create the data folder \"{}\": {}", folder.string(), ec.message());
    if (!std::filesystem::is_directory(folder, ec))
        return fmt::format("Cannot use \"{}\" as the data folder: it is not a folder", folder.string());
    s.resolved = folder;
    s.ready = true;
    return {};
}

// The reference points into the shared state, so its content changes once another folder is
// resolved; copy it to keep it.
const std::filesystem::path& DataFolder::Path() {
    if (std::string error = Ensure(); !error.empty()) throw DataFolderError(error);
    return State().resolved;
}

std::filesystem::path DataFolder::File(std::string_view fileName) {
    std::filesystem::path name(fileName);
    // Returned before Path is called, so an absolute name works even where no data folder can be
    // created.
    if (name.is_absolute()) return name;
    return Path() / name;
}

uint64_t DataFolder::Generation() {
    return State().generation;
}

}  // namespace engine
