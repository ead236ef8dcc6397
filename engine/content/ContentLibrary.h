#pragma once
// The game's content: JSON scenes, templates and data assets under one content folder, and the
// build's scene list (content/build.json). File kinds, by their first key:
//
//   {"scenes": ["scenes/Start.json", ...]}                              the build (build index order)
//   {"scene": "Start", "kind": "start", "objects": [OBJECT, ...]}      a scene
//   {"template": "Hero", "root": OBJECT}                                a template (instantiable)
//   {"asset": "GameSettings", "fields": {...}}                          a data asset (one shared instance)
//
//   OBJECT = {"id": 1, "name": "Hero", "active": true, "tag": "Player", "layer": 8,
//             "position": [x, y, z], "rotation": [ex, ey, ez] or [x, y, z, w], "scale": [x, y, z] or s,
//             "components": [{"type": "Unit", "id": 2, "enabled": true, "_maxHealh": 3}, ...],
//             "children": [OBJECT, ...]}
//          | {"id": 10, "template": "templates/Hero.json", "name"..."scale" as above,
//             "overrides": {"3": {"_maxHealh": 5}, "7/2": {...}}, "children": [OBJECT, ...]}
//
// Ids are local to their file. A field refers to an object or component of the same file with
// {"ref": 2}, into a template instance with {"ref": "10/3"}, to nothing with null; an object id given
// for a component reference means that object's first component of the field's type. Asset fields are
// {"asset": "settings/Game.json"}, template fields {"template": "templates/Hero.json"}. Paths are
// relative to the content folder and never leave it.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/ContentError.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Reflection.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace engine {

class GameObject;
class Transform;

/// One scene of the build.
struct SceneEntry {
    std::string path;  // relative to the content folder
    std::string name;
    std::string kind;  // start, regular, boss, bonus or showcase
};

class ContentLibrary {
public:
    /// How deep objects may nest in one build, counting every object and every template instance
    /// on the way down: far beyond what a designer writes, well within what the stack and the
    /// hierarchy code take.
    static constexpr int kMaxNesting = 100;

    explicit ContentLibrary(std::filesystem::path root = "content");
    ~ContentLibrary();
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    /// The library the running game loads from (set by the application; tests make their own).
    static ContentLibrary* Current();
    static void SetCurrent(ContentLibrary* library);

    const std::filesystem::path& Root() const { return _root; }
    /// Whether `rel` is a content path: relative, forward slashes, a .json file, never leaving the
    /// folder. False with the reason in `error`.
    static bool CheckContentPath(const std::string& rel, std::string& error);

    // ---- the build ----
    /// Reads content/build.json and the name and kind of each scene it lists.
    bool LoadBuild(std::vector<ContentError>* errors = nullptr);
    const std::vector<SceneEntry>& Scenes() const { return _scenes; }
    /// Build index of the first scene of a kind (-1: none).
    int FindScene(const std::string& kind) const;

    /// Reads and checks a scene without touching the open ones (false: `error` says why).
    bool PrepareScene(int buildIndex, std::string& error);
    /// Creates the scene's objects in a new scene of `runtime`; they wake together when it is built.
    bool BuildScene(Runtime& runtime, int buildIndex);
    /// A scene loader for Runtime::SetSceneLoader.
    Runtime::SceneLoader Loader();

    // ---- assets and templates ----
    /// The shared instance of a data asset (loaded once); empty, with a logged error, on failure.
    template <class T>
    Asset<T> LoadAsset(const std::string& path) {
        std::string error;
        auto p = LoadAssetRaw(path, *TypeRegistry::Instance().Describe<T>(), error);
        if (!p) return {};
        return Asset<T>(std::static_pointer_cast<T>(p), path);
    }
    std::shared_ptr<void> LoadAssetRaw(const std::string& path, const TypeInfo& type, std::string& error);
    /// A template by path; empty, with a logged error, on failure.
    Prefab LoadPrefab(const std::string& path);

    // ---- the checker ----
    /// Loads every content file under the root (JSON files only) and returns every fault found,
    /// each once, in file order.
    std::vector<ContentError> CheckAll();
    /// Checks one file (path relative to the root).
    std::vector<ContentError> CheckFile(const std::string& path);

    struct Impl;

private:
    std::filesystem::path _root;
    std::vector<SceneEntry> _scenes;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
