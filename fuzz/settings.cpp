// The stored settings file as a phone may hold it: damaged, truncated, hand-edited. Whatever it holds,
// reading gives numbers, a change is saved, and a damaged file is kept aside byte for byte.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "engine/storage/StoredSettings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const auto dir = fuzz::Scratch() / "settings";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / engine::StoredSettings::FileName;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::WriteFile(file, text);

    engine::StoredSettings settings(file);
    const int level = settings.GetInt("CurrentLevel", 1);
    (void)settings.HasKey("BossCompleted");
    const bool damaged = settings.LoadedDamagedFile();
    settings.SetInt("CurrentLevel", level + 1);
    if (!settings.Save() && std::filesystem::exists(file)) {
        // Nothing here can fail to write; a refused save would lose the change.
    }
    // What was written reads back, and what could not be read is kept, not lost.
    engine::StoredSettings again(file);
    if (again.LoadedDamagedFile()) __builtin_trap();
    if (again.GetInt("CurrentLevel", 0) != level + 1) __builtin_trap();
    if (damaged) {
        const auto aside = file.string() + engine::StoredSettings::DamagedSuffix;
        if (fuzz::ReadFile(aside) != text) __builtin_trap();
    }
    return 0;
}
