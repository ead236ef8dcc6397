#pragma once
// Stored settings: whole numbers by key, kept in one JSON object file ("settings.json") in the data
// folder. Read on first use; every change is written through at once (phones kill apps without
// warning), unless auto-save is turned off for a batch that ends with Save().
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

class StoredSettings {
public:
    /// The file name inside the data folder.
    static constexpr const char* FileName = "settings.json";
    /// Suffix of the copy a damaged file is moved to before it is first replaced.
    static constexpr const char* DamagedSuffix = ".damaged";

    /// Settings in FileName inside the data folder; follows DataFolder::Set.
    StoredSettings();
    /// Settings kept in `file`.
    explicit StoredSettings(std::filesystem::path file);

    /// The settings the game uses (in the data folder).
    static StoredSettings& Shared();

    /// The value of `key`, or `defaultValue` when it is not stored.
    int GetInt(const std::string& key, int defaultValue = 0);
    /// Stores `value` under `key` (written at once when auto-save is on).
    void SetInt(const std::string& key, int value);
    /// Whether `key` is stored.
    bool HasKey(const std::string& key);
    /// Removes `key`; nothing when it is not stored.
    void DeleteKey(const std::string& key);
    /// Removes every key.
    void DeleteAll();
    /// Writes the settings if they changed since the last write. False (with a log warning) when the
    /// file could not be written; the values stay in memory and the next Save tries again.
    bool Save();

    /// On (the default): each change is saved at once. Off: changes wait for Save().
    void SetAutoSave(bool autoSave) { _autoSave = autoSave; }
    /// The file these settings live in.
    std::filesystem::path FilePath() const;
    /// Whether the file read was damaged (and will be moved aside to FilePath() + DamagedSuffix
    /// before the next Save replaces it).
    bool LoadedDamagedFile();

private:
    void EnsureLoaded();
    void Load();
    void Changed();

    std::optional<std::filesystem::path> _file;  // empty: the data folder's FileName
    std::map<std::string, int> _values;
    uint64_t _loadedGeneration = 0;  // data-folder generation the values were read for; 0: not read
    bool _loaded = false;
    bool _dirty = false;
    bool _damaged = false;
    bool _autoSave = true;
};

}  // namespace engine
