// One save file as a player's phone may hold it (half-written after the battery died, edited by hand,
// from another build), read through its record as the game reads it. Built once per file: the
// RAGLINE_SAVE_RECORD / RAGLINE_SAVE_FILE definitions pick the record type and the file name.
// Whatever the bytes: a file that is not read is kept aside byte for byte and the log names it; a
// record that is read is written back and reads again to the very same bytes.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "fuzz/FuzzSupport.h"
#include "game/Daily/DailyBonusData.h"
#include "game/Progress/ProgressObserver.h"
#include "game/Quests/QuestData.h"
#include "game/Save/ClassSerializer.h"
#include "game/Save/SavePaths.h"

using Record = game::RAGLINE_SAVE_RECORD;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    namespace fs = std::filesystem;
    const fs::path dir = fuzz::Scratch() / "saves";
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::DataFolder::Set(dir);
    const std::string name = RAGLINE_SAVE_FILE;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::WriteFile(dir / name, bytes);

    engine::LogCapture log;
    bool isLoaded = false;
    auto record = game::ClassSerializer<Record>::DeserializerClass(name, isLoaded);
    if (!isLoaded) {
        const bool blank = bytes.find_first_not_of(" \t\r\n") == std::string_view::npos;
        if (!blank) {
            // Damaged: kept aside whole, and the warning says which file and why.
            if (fuzz::ReadFile(dir / (name + ".damaged")) != bytes) __builtin_trap();
            if (!log.Contains(name, engine::LogLevel::Warning)) __builtin_trap();
        }
        return 0;
    }
    if (!game::ClassSerializer<Record>::SerializeClass(*record, name)) __builtin_trap();
    const std::string first = fuzz::ReadFile(dir / name);
    auto again = game::ClassSerializer<Record>::DeserializerClass(name, isLoaded);
    if (!isLoaded) __builtin_trap();  // what the game wrote, it reads
    if (!game::ClassSerializer<Record>::SerializeClass(*again, name)) __builtin_trap();
    if (fuzz::ReadFile(dir / name) != first) __builtin_trap();  // and writes again unchanged
    return 0;
}
