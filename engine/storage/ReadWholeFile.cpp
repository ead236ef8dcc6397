// Reads a file into a string: Missing when it does not exist, Failed with the reason when it cannot be
// opened or read (never a partial result), Ok otherwise.
#include "engine/storage/ReadWholeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fmt/format.h>

namespace engine {

ReadStatus ReadWholeFile(const std::filesystem::path& path, std::string& out, std::string* error) {
    out.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        if (errno == ENOENT) return ReadStatus::Missing;
        if (error) *error = fmt::format("Could not open \"{}\": {}", path.string(), std::strerror(errno));
        return ReadStatus::Failed;
    }
    char buffer[16384];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        out.append(buffer, n);
    const bool failed = std::ferror(file) != 0;
    // Saved before fclose, which may change errno and so spoil the message below.
    const int readErrno = errno;
    std::fclose(file);
    if (failed) {
        // Earlier pieces may already be in `out`; a failed read hands back none of them.
        out.clear();
        if (error) *error = fmt::format("Could not read \"{}\": {}", path.string(), std::strerror(readErrno));
        return ReadStatus::Failed;
    }
    return ReadStatus::Ok;
}

}  // namespace engine
