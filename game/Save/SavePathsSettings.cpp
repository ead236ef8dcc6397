/*
 * Keeps the list of save files in memory and on disk. Init must run before AddPath: AddPath writes
 * the whole list, so without the loaded entries it would replace the stored ones.
 */
#include "game/Save/SavePathsSettings.h"

#include "engine/content/Reflection.h"
#include "game/Save/ClassSerializer.h"

namespace game {

void SavePathsSettings::Init() {
    _instance = this;
    bool isLoaded = false;
    auto loaded = ClassSerializer<SavePaths>::DeserializerClass(_savePathBuild, isLoaded);
    _paths = loaded ? std::move(*loaded) : SavePaths{};
}

void SavePathsSettings::AddPath(const std::string& editorPath, const std::string& buildPath) {
    // The first entry for an editor path wins; a later call with another build path changes
    // nothing.
    if (_paths.Paths.ContainsKey(editorPath)) return;
    _paths.Paths.Add(editorPath, buildPath);
    ClassSerializer<SavePaths>::SerializeClass(_paths, _savePathBuild);
}

void SavePathsSettings::Reflect(engine::TypeBuilder<SavePathsSettings>& t) {
    t.Field("CustomPaths", &SavePathsSettings::CustomPaths);
}

}  // namespace game
