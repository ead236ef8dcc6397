#pragma once
// The content library's private state, shared by the files the library is made of (the library
// itself, the object builder, the checker, cloning): the caches of parsed files, templates and assets,
// and the builder's entry point. Only engine/content includes it; it brings in the JSON reader.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/content/JsonValue.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

namespace detail {

/// A parsed template file, shared by every Prefab that names it.
struct TemplateData {
    std::string path;
    std::shared_ptr<const Json> document;
    ContentLibrary::Impl* library = nullptr;
};

/// Whether `kind` is one a scene can be: start, regular, boss, bonus or showcase.
bool IsSceneKind(const std::string& kind);

/// A template-valued field of a build: the template it names, and where that value is written.
struct TemplateField {
    std::string target;
    std::string file, path;
};

/// The fault of a build past ContentLibrary::kMaxNesting.
std::string NestedTooDeeply();

}  // namespace detail

struct ContentLibrary::Impl {
    ContentLibrary& owner;
    std::unordered_map<std::string, std::shared_ptr<const detail::Json>> documents;
    std::unordered_map<std::string, std::string> documentErrors;  // path -> why it can't be read
    std::unordered_map<std::string, std::shared_ptr<void>> assets;
    // The type each cached asset was read as: one file named where two kinds of asset are expected
    // must not hand the second the first one's object.
    std::unordered_map<std::string, const TypeInfo*> assetTypes;
    std::unordered_map<std::string, std::shared_ptr<const detail::TemplateData>> templates;
    std::vector<std::string> assetsLoading;  // guards against an asset that contains itself
    // Per template: the template fields a fresh copy of it holds, nested instances included.
    std::unordered_map<std::string, std::vector<detail::TemplateField>> templateFields;

    explicit Impl(ContentLibrary& o) : owner(o) {}

    /// Checks a content-relative path: no absolute paths, no "..", no backslashes, ends in .json.
    bool ResolvePath(const std::string& rel, std::filesystem::path& out, std::string& error) const {
        if (!ContentLibrary::CheckContentPath(rel, error)) return false;
        out = owner._root / std::filesystem::path(rel);
        return true;
    }

    /// The parsed document of a content file, read once. Null with `error` set when missing or bad;
    /// a bad file's JSON fault goes to `errors` once, under its own name.
    std::shared_ptr<const detail::Json> Document(const std::string& rel, std::string& error,
                                                 std::vector<ContentError>* errors = nullptr);
    /// A template file, checked for its "root" object and kept for every Prefab that names it.
    std::shared_ptr<const detail::TemplateData> Template(const std::string& rel, std::string& error,
                                                         std::vector<ContentError>* errors = nullptr);
    /// A data asset's shared instance, read and checked once.
    std::shared_ptr<void> Asset(const std::string& rel, const TypeInfo& expected, std::string& error,
                                std::vector<ContentError>* errors);
    /// The template fields of a fresh copy of `rel` (built once, privately, when not known yet).
    const std::vector<detail::TemplateField>& TemplateFieldsOf(const std::string& rel);
    /// A fault for each template field of `rel`'s copies that leads, field by field, back to `rel`.
    void ReportTemplateCycles(const std::string& rel, std::vector<ContentError>& errors);
};

namespace detail {

/// Builds `objects` (a scene's list, or one template root) and reports faults into `errors`, or to the
/// log when null. Returns the roots.
std::vector<GameObject*> BuildAll(ContentLibrary::Impl& lib, const Json& objects, bool isList,
                                  Transform* parent, Scene* scene, const std::string& file,
                                  std::vector<ContentError>* errors, const std::string& rootPath,
                                  std::vector<TemplateField>* templateFields = nullptr);

}  // namespace detail

}  // namespace engine
