#pragma once
// What every fuzz target shares: a scratch folder of its own, the registered types, a quiet log, and
// a copy of the game's content to mutate one file of at a time.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

/// A folder private to this process (on a memory file system where there is one), made once.
const std::filesystem::path& Scratch();
/// Registers the engine's and the game's types and silences the console log; once per process.
void Setup();
/// A copy of the repository's content under Scratch()/content, made once; `Files()` lists its JSON
/// files (relative, sorted).
const std::filesystem::path& ContentCopy();
const std::vector<std::string>& ContentFiles();
/// Writes `text` to `path` whole.
void WriteFile(const std::filesystem::path& path, std::string_view text);
/// Reads a file whole ("" when it can't be read).
std::string ReadFile(const std::filesystem::path& path);
/// The first line of `data` and the rest: a corpus entry names the file it stands for on its first line.
std::pair<std::string, std::string_view> SplitHeader(const uint8_t* data, size_t size);

}  // namespace fuzz
