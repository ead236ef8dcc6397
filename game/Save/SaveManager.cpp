/*
 * Wipes the player's saves by walking the registry of save files. RemoveSaves reads the registry
 * from disk, deletes the listed files through RemoveFile, and reloads the active scene last, once
 * the deletions have been tried.
 */
#include "game/Save/SaveManager.h"

#include <filesystem>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/Save/ClassSerializer.h"
#include "game/Save/SavePaths.h"

namespace game {

void SaveManager::RemoveSaves() {
    bool isLoaded = false;
    auto registry = ClassSerializer<SavePaths>::DeserializerClass("Save Paths.json", isLoaded);
    if (!isLoaded) {
        engine::Log::Info("<color=yellow>Save Paths file not inited, Run the game for inint it</color>");
        return;
    }
    for (int i = 0; i < registry->Paths.Count(); ++i) {
        // Caught per entry, so one file that can't be deleted does not stop the rest.
        try {
            RemoveFile(registry->Paths.AtIndex(i));
        } catch (const std::exception& e) {
            engine::Log::Error("Can't delete the save file {0}: {1}", registry->Paths.Values()[i], e.what());
        }
    }
    engine::Log::Info("<color=green>All saves was deleted</color>");
    engine::EventLog::Record("SavesRemoved", {{"files", registry->Paths.Count()}});
    // Without a running engine or an active scene, the files are still deleted and the reload is
    // skipped.
    if (engine::Runtime* runtime = engine::Runtime::Current())
        if (engine::Scene* scene = runtime->ActiveScene()) runtime->LoadScene(scene->BuildIndex());
}

void SaveManager::RemoveFile(const std::pair<std::string, std::string>& pair) {
    // The second half of the pair is the file name inside the data folder; the workspace path
    // plays no part here.
    const std::filesystem::path path = ClassSerializer<SavePaths>::GetPath(pair.second);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    // A false result without an error code means the file was already gone, which is not a
    // failure.
    if (!std::filesystem::remove(path, ec) && ec) throw std::runtime_error(ec.message());
}

}  // namespace game
