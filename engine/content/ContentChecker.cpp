// The content checker: reads each content file as the game would (a scene or template is built into
// a private runtime that never wakes, an asset is read afresh) and collects every fault, each once.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentLibraryImpl.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

using detail::Json;

// The kinds are tested in the order "scenes", "scene", "template", "asset", so a file with two of
// these keys is handled as the first one. The parse comes from Impl::Document and its cache;
// scenes and templates are then built under an inactive holder, assets read through Impl::Asset.
// An empty result means no fault was collected.
std::vector<ContentError> ContentLibrary::CheckFile(const std::string& rel) {
    std::vector<ContentError> errors;
    std::string error;
    auto doc = _impl->Document(rel, error, &errors);
    if (!doc) {
        // Document fills `errors` only when a parse fails for the first time. For a refused path,
        // a missing file or a remembered failure the reason is in `error` alone, so it is turned
        // into an entry here.
        if (errors.empty()) errors.push_back({rel, "", error});
        return errors;
    }
    if (!doc->is_object()) {
        errors.push_back({rel, "", "expected an object, found " + detail::JsonKindName(*doc)});
        return errors;
    }
    // A private runtime: nothing built here wakes or touches the game's scenes.
    Runtime* outer = Runtime::Current();
    (void)outer;
    if (doc->contains("scenes")) {
        // Only the real build file lists scenes; check it as the build does.
        if (rel == "build.json") {
            // LoadBuild clears and refills _scenes. The list is copied first and moved back
            // afterwards, so a check leaves the build indices in use unchanged.
            std::vector<SceneEntry> keep = _scenes;
            LoadBuild(&errors);
            _scenes = std::move(keep);
        } else {
            errors.push_back({rel, "scenes", "only build.json lists the build's scenes"});
        }
    } else if (doc->contains("scene")) {
        Runtime rt;
        Scene& scene = rt.CreateScene("check", -1);
        GameObject* holder = GameObject::Create("check", &scene);
        // Switched off before BuildAll runs, so everything parented to the holder has an inactive
        // ancestor from the start.
        holder->SetActive(false);
        auto kind = doc->find("kind");
        // The order matters: get<std::string>() throws on a value that is not a string, so
        // is_string() has to be asked first.
        if (kind == doc->end() || !kind->is_string() || !detail::IsSceneKind(kind->get<std::string>()))
            errors.push_back(
                {rel, "kind", "expected the scene kind: start, regular, boss, bonus or showcase"});
        // With "object" written for "objects", the fault appears at "object"; the absent "objects"
        // is accepted as a scene without objects.
        for (auto it = doc->begin(); it != doc->end(); ++it)
            if (it.key() != "scene" && it.key() != "kind" && it.key() != "objects")
                errors.push_back({rel, it.key(), "unknown key of a scene file"});
        auto objects = doc->find("objects");
        if (objects != doc->end()) {
            if (!objects->is_array())
                errors.push_back({rel, "objects", "expected an array"});
            else
                detail::BuildAll(*_impl, *objects, true, holder->transform(), &scene, rel, &errors,
                                 "objects");
        }
    } else if (doc->contains("template")) {
        Runtime rt;
        Scene& scene = rt.CreateScene("check", -1);
        GameObject* holder = GameObject::Create("check", &scene);
        holder->SetActive(false);
        // Besides loading, this proves that "root" exists and is an object, which the indexing of
        // the const document below depends on.
        auto data = _impl->Template(rel, error, &errors);
        if (!data) {
            errors.push_back({rel, "root", error});
        } else {
            std::vector<detail::TemplateField> fields;
            detail::BuildAll(*_impl, (*doc)["root"], false, holder->transform(), &scene, rel, &errors,
                             "root", &fields);
            // Stored before the cycle search, because ReportTemplateCycles starts from
            // TemplateFieldsOf(rel), which then finds this list and does not build the template
            // again.
            _impl->templateFields[rel] = std::move(fields);
            _impl->ReportTemplateCycles(rel, errors);
        }
        for (auto it = doc->begin(); it != doc->end(); ++it)
            if (it.key() != "template" && it.key() != "root")
                errors.push_back({rel, it.key(), "unknown key of a template file"});
    } else if (doc->contains("asset")) {
        const Json& kind = (*doc)["asset"];
        const TypeInfo* type =
            kind.is_string() ? TypeRegistry::Instance().Find(kind.get<std::string>()) : nullptr;
        if (!type || !type->createInstance) {
            // Named, not dumped: a value nested thousands deep would take the serializer's stack.
            errors.push_back(
                {rel, "asset",
                 kind.is_string()
                     ? fmt::format("unknown asset type \"{}\"", kind.get<std::string>())
                     : "unknown asset type: expected a type name, found " + detail::JsonKindName(kind)});
        } else {
            // Check a fresh copy so faults are reported even when the game already loaded it.
            auto cached = _impl->assets.find(rel);
            // Shares ownership of the cached instance while its map entry is gone. Value and type
            // are both taken before the erase, which invalidates `cached`.
            std::shared_ptr<void> keep;
            const TypeInfo* keptType = nullptr;
            if (cached != _impl->assets.end()) {
                keep = cached->second;
                keptType = _impl->assetTypes[rel];
                _impl->assets.erase(cached);
            }
            // With the cache entry erased, Asset reads the fields again, though from the already
            // parsed document. Kind and type were settled above, so its result is not needed.
            _impl->Asset(rel, *type, error, &errors);
            // The checked copy is not kept: what the game reads is what a field expects, later.
            _impl->assets.erase(rel);
            _impl->assetTypes.erase(rel);
            // The same pointer goes back, so handles already held and later loads still share one
            // instance. If nothing was cached, the entry stays absent and the next load reads the
            // asset anew.
            if (keep) {
                _impl->assets[rel] = keep;
                _impl->assetTypes[rel] = keptType;
            }
        }
    } else {
        errors.push_back({rel, "",
                          "unknown kind of content file: expected a \"scene\", \"template\", \"asset\" "
                          "or \"scenes\" key"});
    }
    return errors;
}

std::vector<ContentError> ContentLibrary::CheckAll() {
    std::vector<ContentError> all;
    std::error_code ec;
    if (!std::filesystem::is_directory(_root, ec)) {
        all.push_back({_root.string(), "", "no such content folder"});
        return all;
    }
    std::vector<std::string> files;
    // Directory order is unspecified, hence the sort after the loop. Stepping with increment(ec)
    // is deliberate, as ++ would throw on a file system error.
    for (auto it = std::filesystem::recursive_directory_iterator(_root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".json")
            files.push_back(std::filesystem::relative(it->path(), _root).generic_string());
    }
    std::sort(files.begin(), files.end());
    if (std::find(files.begin(), files.end(), "build.json") == files.end())
        all.push_back({"build.json", "", "missing file \"build.json\""});
    // Keyed by the full text, since one fault can be met twice: a listed scene with a bad kind
    // gives the same entry from build.json's check and from its own. The first one found keeps its
    // place.
    std::set<std::string> seen;
    for (const std::string& f : files)
        for (auto& e : CheckFile(f))
            if (seen.insert(e.ToString()).second) all.push_back(std::move(e));
    return all;
}

}  // namespace engine
