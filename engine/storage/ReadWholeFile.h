#pragma once
// Reading a whole file, telling a missing file from one that cannot be read.
#include <filesystem>
#include <string>

namespace engine {

/// What reading a whole file gave.
enum class ReadStatus { Ok, Missing, Failed };

/// Reads the whole file into `out`. Missing: there is no such file (`out` is emptied). Failed: it exists
/// but could not be read; `error` (when given) then says why.
ReadStatus ReadWholeFile(const std::filesystem::path& path, std::string& out, std::string* error = nullptr);

}  // namespace engine
