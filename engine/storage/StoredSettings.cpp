// Loads "settings.json" (a damaged file or a value that is not a 32-bit whole number is warned about and
// the settings start empty), writes through on every change unless batched, and before the first save over
// a damaged file moves it aside so nothing is replaced unseen.
#include "engine/storage/StoredSettings.h"

#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/ReadWholeFile.h"

namespace engine {

namespace {
// Unsigned numbers are compared as uint64_t first, because a value above the int64_t range would
// turn negative in the get below and could pass. So 2147483648 is refused and -2147483648
// accepted; 5.0 is stored as a float and is refused too.
bool FitsInt(const nlohmann::json& v) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max());
    if (!v.is_number_integer()) return false;
    const int64_t x = v.get<int64_t>();
    return x >= std::numeric_limits<int>::min() && x <= std::numeric_limits<int>::max();
}
}  // namespace

StoredSettings::StoredSettings() = default;

StoredSettings::StoredSettings(std::filesystem::path file) : _file(std::move(file)) {}

StoredSettings& StoredSettings::Shared() {
    static StoredSettings settings;
    return settings;
}

// Worked out afresh on each call, so it follows DataFolder::Set. An empty path means the data
// folder could not be made.
std::filesystem::path StoredSettings::FilePath() const {
    if (_file) return *_file;
    try {
        return DataFolder::File(FileName);
    } catch (const DataFolderError&) {
        return {};
    }
}

// Runs first in each public method that uses the values. A new data-folder generation makes Load
// start over, which also drops changes still waiting for Save.
void StoredSettings::EnsureLoaded() {
    // Settings in the data folder follow it when it is changed (tests, --data-dir).
    if (_loaded && (_file || _loadedGeneration == DataFolder::Generation())) return;
    Load();
}

void StoredSettings::Load() {
    _values.clear();
    // Set before reading, so a failed read is not tried again on every call.
    _loaded = true;
    _dirty = false;
    _damaged = false;
    _loadedGeneration = DataFolder::Generation();

    std::filesystem::path path;
    if (_file) {
        path = *_file;
    } else if (std::string error = DataFolder::Ensure(); !error.empty()) {
        Log::Warning("Stored settings are not available: {}", error);
        return;
    } else {
        // Ensure has just succeeded, so File does not throw here.
        path = DataFolder::File(FileName);
    }

    std::string text, error;
    switch (ReadWholeFile(path, text, &error)) {
        // A missing file is a normal first start, not damage, so the next Save has nothing to move
        // aside.
        case ReadStatus::Missing:
            return;
        case ReadStatus::Failed:
            Log::Warning("Stored settings could not be read, starting empty: {}", error);
            // Marked as damaged so that Save moves the unread file aside before writing.
            _damaged = true;
            return;
        case ReadStatus::Ok:
            break;
    }

    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    } catch (const nlohmann::json::exception&) {
        // A number beyond a double's range ("1e400") throws even with exceptions off.
        root = nlohmann::json(nlohmann::json::value_t::discarded);
    }
    // Catches both a discarded parse and valid JSON of another kind, such as an array.
    if (!root.is_object()) {
        Log::Warning("Stored settings file \"{}\" is damaged ({}), starting empty", path.string(),
                     root.is_discarded() ? "not valid JSON" : "not a JSON object");
        _damaged = true;
        return;
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
        const nlohmann::json& v = it.value();
        if (!FitsInt(v)) {
            Log::Warning("Stored settings file \"{}\": \"{}\" is not a 32-bit whole number, ignored",
                         path.string(), it.key());
            // Only this entry is skipped: {"a": 1, "b": 2.5} still loads a. The flag makes Save
            // keep the original, since rewriting would lose b.
            _damaged = true;
            continue;
        }
        _values[it.key()] = v.get<int>();
    }
}

bool StoredSettings::LoadedDamagedFile() {
    EnsureLoaded();
    return _damaged;
}

int StoredSettings::GetInt(const std::string& key, int defaultValue) {
    EnsureLoaded();
    auto it = _values.find(key);
    return it == _values.end() ? defaultValue : it->second;
}

bool StoredSettings::HasKey(const std::string& key) {
    EnsureLoaded();
    return _values.count(key) != 0;
}

void StoredSettings::SetInt(const std::string& key, int value) {
    EnsureLoaded();
    // try_emplace leaves an existing value alone, so storing the same number again returns without
    // touching the disk.
    auto [it, added] = _values.try_emplace(key, value);
    if (!added) {
        if (it->second == value) return;
        it->second = value;
    }
    Changed();
}

void StoredSettings::DeleteKey(const std::string& key) {
    EnsureLoaded();
    if (_values.erase(key) != 0) Changed();
}

void StoredSettings::DeleteAll() {
    EnsureLoaded();
    // A damaged file can load as no values at all; going on then lets it be replaced by an empty
    // object.
    if (_values.empty() && !_damaged) return;
    _values.clear();
    Changed();
}

void StoredSettings::Changed() {
    _dirty = true;
    // The result can be ignored: after a failure _dirty stays set, so the next change or Save
    // writes again.
    if (_autoSave) Save();
}

bool StoredSettings::Save() {
    EnsureLoaded();
    if (!_dirty) return true;
    std::filesystem::path path;
    if (_file) {
        path = *_file;
    } else if (std::string error = DataFolder::Ensure(); !error.empty()) {
        Log::Warning("Stored settings not saved: {}", error);
        return false;
    } else {
        path = DataFolder::File(FileName);
    }

    // Must come before AtomicWrite, which replaces whatever is at path. If that write then fails,
    // the copy moved aside stays where it is.
    if (_damaged) {
        // Keep what was there for a person to look at rather than replacing it unseen.
        std::filesystem::path aside = path;
        aside += DamagedSuffix;
        if (std::rename(path.c_str(), aside.c_str()) == 0)
            Log::Warning("Damaged stored settings kept as \"{}\"", aside.string());
    }

    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, value] : _values)
        root[key] = value;
    WriteResult result = AtomicWrite(path, root.dump(2) + "\n");
    if (!result) {
        Log::Warning("Stored settings not saved: {}", result.message);
        return false;
    }
    // Cleared only once the new file is in place.
    _dirty = false;
    _damaged = false;
    return true;
}

}  // namespace engine
