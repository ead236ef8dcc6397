/*
 * Saves and loads one reflected record as a JSON file, and is the common code beneath the typed
 * ClassSerializer template. Write encodes the record and replaces the file in one step. Read sorts
 * what it finds into loaded, missing or damaged, and calls KeepAside for a damaged file, so that a
 * later Write to the same name does not replace it.
 */
#include "game/Save/ClassSerializer.h"

#include <filesystem>
#include <system_error>

#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/ReadWholeFile.h"

namespace game::saves {

namespace {

bool OnlyWhitespace(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

std::string GetPath(const std::string& name) {
    return engine::DataFolder::File(name).string();
}

bool Write(const void* object, const engine::TypeInfo& type, const std::string& name) {
    std::string path;
    // Resolving the path and encoding can throw; both are caught here, so callers see the same
    // false as for a failed write.
    try {
        path = GetPath(name);
        const std::string text = engine::ToJsonText(object, type, 2) + "\n";
        if (engine::WriteResult written = engine::AtomicWrite(path, text); !written) {
            engine::Log::Error("Can't save {0}: {1}", name, written.message);
            return false;
        }
    } catch (const std::exception& e) {
        engine::Log::Error("Can't save {0}: {1}", name, e.what());
        return false;
    }
    // Recorded only after the write succeeded.
    engine::EventLog::Record("SaveWritten", {{"file", name}});
    return true;
}

std::string KeepAside(const std::string& name, const std::string& suffix) {
    std::error_code ec;
    const std::filesystem::path path = GetPath(name);
    if (!std::filesystem::exists(path, ec)) return "";
    std::filesystem::path aside = path;
    // Appends to the whole file name instead of replacing the extension: "a.json" becomes
    // "a.json.damaged", and if that is taken, "a.json.damaged-2", then "-3".
    aside += suffix;
    for (int n = 2; std::filesystem::exists(aside, ec) && n < 1000; ++n) {
        aside = path;
        aside += suffix + "-" + std::to_string(n);
    }
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        engine::Log::Error("Can't keep {0} aside as {1}: {2}", path.string(), aside.string(), ec.message());
        return "";
    }
    return aside.string();
}

// An empty fault text means there is no record yet; a filled one means the file is damaged. On any
// outcome but Loaded, the object may be partly filled and must not be used, which is why
// DeserializerClass resets its record.
ReadOutcome Read(void* object, const engine::TypeInfo& type, const std::string& name) {
    std::string path;
    try {
        path = GetPath(name);
    } catch (const std::exception& e) {
        engine::Log::Error("Can't read {0}: {1}", name, e.what());
        // Without a path there is no file to move aside or create.
        return ReadOutcome::Missing;
    }
    std::string text, error;
    const engine::ReadStatus status = engine::ReadWholeFile(path, text, &error);
    std::string fault;
    if (status == engine::ReadStatus::Failed) {
        fault = error;
    } else if (status == engine::ReadStatus::Ok && !OnlyWhitespace(text)) {
        std::vector<engine::ContentError> errors;
        engine::JsonReadOptions options;
        options.file = path;
        // A record that fails half-way is dropped by the caller, never used half-read.
        if (engine::FromJsonText(text, object, type, options, &errors)) return ReadOutcome::Loaded;
        // Only the first decoding error goes into the log line.
        fault = errors.empty() ? std::string("not a record") : errors.front().ToString();
    }
    if (fault.empty()) {
        // No file or an empty one: the encoding of an absent record, as a new install has it.
        if (status == engine::ReadStatus::Missing) {
            // Created only when no file exists; one holding just whitespace is left as it is.
            // Failing to create it is logged but does not change the outcome.
            if (engine::WriteResult written = engine::AtomicWrite(path, ""); !written)
                engine::Log::Error("Can't create {0}: {1}", name, written.message);
        }
        return ReadOutcome::Missing;
    }
    // The outcome is Damaged even if the move fails; the event then carries an empty "keptAs".
    const std::string aside = KeepAside(name, ".damaged");
    if (!aside.empty())
        engine::Log::Warning("{0} can't be read ({1}); kept aside as {2}", path, fault, aside);
    else
        engine::Log::Warning("{0} can't be read ({1})", path, fault);
    engine::EventLog::Record("SaveDamaged", {{"file", name}, {"keptAs", aside}});
    return ReadOutcome::Damaged;
}

}  // namespace game::saves
