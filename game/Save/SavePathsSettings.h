#pragma once
#include <memory>
#include <string>

#include "engine/content/ReflectFwd.h"
#include "game/Save/SavePaths.h"
#include "game/Save/SerializableDictionary.h"

namespace game {

/// The save-file registry: which save files the game has created, so that one operation can delete
/// them all. A data asset named by the game settings; the registry itself lives in "Save Paths.json".
class SavePathsSettings {
public:
    static constexpr const char* _savePathEditor = "_Workspace/Saves/Save System/Save Paths.json";
    static constexpr const char* _savePathBuild = "Save Paths.json";

    /// Designer data, not read by the code.
    SerializableDictionary<std::string, std::string> CustomPaths;

    static SavePathsSettings* Instance() { return _instance; }

    /// Makes this the registry and reads "Save Paths.json" (a new, empty registry when there is none).
    void Init();
    /// Registers a save file; writes the registry only when `editorPath` is new.
    void AddPath(const std::string& editorPath, const std::string& buildPath);
    /// The registered pairs in the order they were added.
    const SerializableDictionary<std::string, std::string>& GetEnumerator() const { return _paths.Paths; }
    static const char* GetEditorPath() { return _savePathEditor; }
    static const char* GetBuildPath() { return _savePathBuild; }
    static const char* GetSavePath() { return _savePathBuild; }

    /// Forgets the registry in use (a new run in the same process: tests, tools).
    static void Release() { _instance = nullptr; }

    static void Reflect(engine::TypeBuilder<SavePathsSettings>& t);

private:
    static inline SavePathsSettings* _instance = nullptr;
    SavePaths _paths;
};

}  // namespace game
