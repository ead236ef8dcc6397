// The content library: the content folder's parsed files, templates and data assets, each read once
// and shared; the build's scene list; and a scene made ready and built from its file.
#include "engine/content/ContentLibrary.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/content/ContentLibraryImpl.h"
#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

using detail::Json;
using detail::ReadContext;

namespace {

// Not owned. The destructor resets it when the library it points to goes away.
ContentLibrary* g_current = nullptr;

// Matched exactly, including case. The fault messages in LoadBuild and CheckFile spell out the
// same five words, so a new kind has to be added there as well.
const std::vector<std::string> kSceneKinds = {"start", "regular", "boss", "bonus", "showcase"};

}  // namespace

bool detail::IsSceneKind(const std::string& kind) {
    return std::find(kSceneKinds.begin(), kSceneKinds.end(), kind) != kSceneKinds.end();
}

// ---------------------------------------------------------------- the caches

std::shared_ptr<const Json> ContentLibrary::Impl::Document(const std::string& rel, std::string& error,
                                                           std::vector<ContentError>* errors) {
    // Successes and failures are both remembered. A repeated failure returns only the short text
    // in `error` and adds nothing to `errors`, so the detailed parse faults are handed out once.
    if (auto it = documents.find(rel); it != documents.end()) return it->second;
    if (auto it = documentErrors.find(rel); it != documentErrors.end()) {
        error = it->second;
        return nullptr;
    }
    std::filesystem::path full;
    // A refused path returns before any file is opened and is not entered in documentErrors, so it
    // is resolved again on the next call.
    if (!ResolvePath(rel, full, error)) return nullptr;
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        error = fmt::format("missing file \"{}\"", rel);
        documentErrors[rel] = error;
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    ReadContext ctx;
    ctx.file = rel;
    // Collected locally first, because the destination depends on the caller: its list if it gave
    // one, otherwise the log. `error` gets just the general sentence either way.
    std::vector<ContentError> parseErrors;
    ctx.errors = &parseErrors;
    auto doc = std::make_shared<Json>();
    if (!detail::ParseJson(text, *doc, ctx)) {
        error = fmt::format("\"{}\" is not valid JSON", rel);
        documentErrors[rel] = error;
        if (errors)
            errors->insert(errors->end(), parseErrors.begin(), parseErrors.end());
        else
            for (auto& e : parseErrors)
                Log::Error(e.ToString());
        return nullptr;
    }
    documents[rel] = doc;
    return doc;
}

std::shared_ptr<const detail::TemplateData> ContentLibrary::Impl::Template(
    const std::string& rel, std::string& error, std::vector<ContentError>* errors) {
    // Loading a template builds no objects; it only confirms the "template" key and a "root"
    // object. Callers index "root" on the strength of that. A file refused here is not cached as a
    // template, so each caller gets the reason.
    if (auto it = templates.find(rel); it != templates.end()) return it->second;
    auto doc = Document(rel, error, errors);
    if (!doc) return nullptr;
    if (!doc->is_object() || !doc->contains("template")) {
        error = fmt::format("\"{}\" is not a template file", rel);
        return nullptr;
    }
    auto root = doc->find("root");
    if (root == doc->end() || !root->is_object()) {
        error = fmt::format("template \"{}\" has no \"root\" object", rel);
        return nullptr;
    }
    auto data = std::make_shared<detail::TemplateData>();
    data->path = rel;
    data->document = doc;
    // A plain back pointer without ownership: it may be followed only while this library exists.
    data->library = this;
    templates[rel] = data;
    return data;
}

std::shared_ptr<void> ContentLibrary::Impl::Asset(const std::string& rel, const TypeInfo& expected,
                                                  std::string& error, std::vector<ContentError>* errors) {
    // An asset is cached only after its fields are read, so a hit is a finished instance. The type
    // must be the very same TypeInfo, compared by address, because LoadAsset casts the untyped
    // pointer straight back to T.
    if (auto it = assets.find(rel); it != assets.end()) {
        const TypeInfo* read = assetTypes[rel];
        if (read == &expected) return it->second;
        error = fmt::format("\"{}\" is a {}, not a {}", rel, read ? read->name : std::string("?"), expected.name);
        return nullptr;
    }
    // Stops endless recursion. If A has a field for B and B one for A, the inner request for A is
    // not yet in `assets` but is found in this list, and B's field fails with this message.
    if (std::find(assetsLoading.begin(), assetsLoading.end(), rel) != assetsLoading.end()) {
        error = fmt::format("asset \"{}\" refers to itself", rel);
        return nullptr;
    }
    auto doc = Document(rel, error, errors);
    if (!doc) return nullptr;
    // A document that is not an object yields end(), and the next test stops there before `kind`
    // is dereferenced.
    auto kind = doc->is_object() ? doc->find("asset") : doc->end();
    if (kind == doc->end() || !kind->is_string()) {
        error = fmt::format("\"{}\" is not an asset file", rel);
        return nullptr;
    }
    const TypeInfo* type = TypeRegistry::Instance().Find(kind->get<std::string>());
    if (!type || !type->createInstance) {
        error = fmt::format("\"{}\" is of unknown asset type \"{}\"", rel, kind->get<std::string>());
        return nullptr;
    }
    if (type != &expected) {
        error = fmt::format("\"{}\" is a {}, not a {}", rel, type->name, expected.name);
        return nullptr;
    }
    auto value = type->createInstance();
    ReadContext ctx;
    ctx.file = rel;
    ctx.strict = true;
    std::vector<ContentError> local;
    // `local` is used only when the caller gave no list; otherwise it stays empty and the logging
    // loop further down has nothing to print.
    ctx.errors = errors ? errors : &local;
    // Called while a field is being read, so this re-enters Asset. No list is passed on: faults
    // inside the referenced file go to the log, and the field learns only whether the load worked
    // and why not.
    ctx.loadAsset = [this](const std::string& r, const FieldType& t, void* field, std::string& e) {
        auto v = Asset(r, *t.assetType(), e, nullptr);
        if (!v) return false;
        t.assetSet(field, v, r);
        return true;
    };
    // A prefab field needs a readable template, nothing more. Its objects are not built here, so
    // assets and templates may refer to each other without recursion at this point.
    ctx.loadPrefab = [this](const std::string& r, void* field, const std::string&, std::string& e) {
        auto t = Template(r, e, nullptr);
        if (!t) return false;
        FieldTypeOf<Prefab>()->prefabSet(field, t, r);
        return true;
    };
    // Must be pushed before ReadFields, which can call loadAsset, and popped only after the fields
    // are done. That span is what the self-reference test above relies on.
    assetsLoading.push_back(rel);
    auto fields = doc->find("fields");
    if (fields != doc->end()) {
        if (fields->is_object())
            detail::ReadFields(*fields, *type, value.get(), "fields", ctx);
        else
            ctx.Fault("fields", "expected an object of field values");
    } else {
        // Without "fields" the instance keeps all its defaults, and those still have to pass the
        // type's validators.
        detail::RunValidators(*type, value.get(), "", ctx);
    }
    for (auto it = doc->begin(); it != doc->end(); ++it)
        if (it.key() != "asset" && it.key() != "fields") ctx.Fault(it.key(), "unknown key of an asset file");
    assetsLoading.pop_back();
    for (auto& e : local)
        Log::Error(e.ToString());
    // A faulty asset is still usable (faulty fields keep their defaults), and is reported once.
    assets[rel] = value;
    assetTypes[rel] = type;
    return value;
}

// Supplies the edges of the cycle search: the template fields met while building `rel`, remembered
// per file. A template that cannot be loaded gets an empty list, which is remembered too, so the
// search simply ends there.
const std::vector<detail::TemplateField>& ContentLibrary::Impl::TemplateFieldsOf(const std::string& rel) {
    if (auto it = templateFields.find(rel); it != templateFields.end()) return it->second;
    std::vector<detail::TemplateField> fields;
    std::vector<ContentError> ignored;  // the template's own check reports them
    std::string error;
    if (auto data = Template(rel, error, &ignored)) {
        Runtime rt;  // nothing built here wakes or touches a running game
        Scene& scene = rt.CreateScene("check", -1);
        GameObject* holder = GameObject::Create("check", &scene);
        holder->SetActive(false);
        detail::BuildAll(*this, (*data->document)["root"], false, holder->transform(), &scene, rel, &ignored,
                         "root", &fields);
    }
    // The assignment yields the map's own entry, so the returned reference does not point at the
    // local vector.
    return templateFields[rel] = std::move(fields);
}

// Looks for ways from `rel` through template fields back to `rel`. Each distinct target of its own
// fields starts a separate search, which stops at the first template with a field naming `rel`.
// Cycles that do not pass through `rel` are left to the checks of the files in them.
void ContentLibrary::Impl::ReportTemplateCycles(const std::string& rel, std::vector<ContentError>& errors) {
    std::set<std::string> firstSteps;
    for (const detail::TemplateField& first : TemplateFieldsOf(rel)) {
        // Two fields naming the same template give one fault, placed at the first of them.
        if (!firstSteps.insert(first.target).second) continue;  // one fault per way out of the file
        // Breadth first from the field's template, so the chain shown is a shortest one.
        std::string last = first.target == rel ? rel : "";  // the template whose field comes back
        // Serves as the visited set and as the way back. A template already in it is not queued
        // again, so the search ends even when it runs into a cycle that never returns to `rel`.
        std::unordered_map<std::string, std::string> cameFrom{{first.target, rel}};
        std::vector<std::string> frontier{first.target};
        for (size_t i = 0; i < frontier.size() && last.empty(); ++i) {
            const std::string at = frontier[i];  // frontier grows below
            for (const detail::TemplateField& next : TemplateFieldsOf(at)) {
                // Setting `last` also ends the outer loop, whose condition needs it empty.
                if (next.target == rel) {
                    last = at;
                    break;
                }
                if (cameFrom.emplace(next.target, at).second) frontier.push_back(next.target);
            }
        }
        if (last.empty()) continue;
        std::vector<std::string> steps;  // last back to the field's template
        // Example for A -> B -> C -> A, checked from A: cameFrom holds B from A and C from B, and
        // `last` is C. The walk collects C, then B, and stops at A; read in reverse this shows "A
        // -> B -> C -> A". A template naming itself skips the walk and shows "A -> A".
        if (first.target != rel)
            for (std::string step = last; step != rel; step = cameFrom[step])
                steps.push_back(step);
        std::string shown = rel;
        for (auto it = steps.rbegin(); it != steps.rend(); ++it)
            shown += " -> " + *it;
        shown += " -> " + rel;
        errors.push_back(
            {first.file, first.path,
             fmt::format("template cycle: each copy of \"{}\" makes another, without end ({})", rel, shown)});
    }
}

// ---------------------------------------------------------------- the build and its scenes

ContentLibrary::ContentLibrary(std::filesystem::path root)
    : _root(std::move(root)), _impl(std::make_unique<Impl>(*this)) {}

// Cleared only if it points here, so destroying a second library, such as a test's own, leaves the
// current one in place.
ContentLibrary::~ContentLibrary() {
    if (g_current == this) g_current = nullptr;
}

ContentLibrary* ContentLibrary::Current() {
    return g_current;
}
void ContentLibrary::SetCurrent(ContentLibrary* library) {
    g_current = library;
}

// Judges the text alone and never looks at the disk, so a path can pass and still name a missing
// file.
bool ContentLibrary::CheckContentPath(const std::string& rel, std::string& error) {
    // Comes first because front() below is undefined on an empty string.
    if (rel.empty()) {
        error = "empty path";
        return false;
    }
    if (rel.find('\\') != std::string::npos || rel.front() == '/' || rel.find(':') != std::string::npos) {
        error = fmt::format(
            "\"{}\" is not a content path (use forward slashes, relative to the content folder)", rel);
        return false;
    }
    std::filesystem::path p(rel);
    // Compares whole path parts: "a/../b.json" is refused even though it would stay inside, while
    // "a..b.json" is fine.
    for (const auto& part : p)
        if (part == "..") {
            error = fmt::format("\"{}\" leaves the content folder", rel);
            return false;
        }
    // The comparison is exact, so "x.JSON" is refused. So is a bare ".json", which counts as a
    // name without an extension.
    if (p.extension() != ".json") {
        error = fmt::format("\"{}\" is not a .json file", rel);
        return false;
    }
    return true;
}

// Rebuilds the scene list from scratch and appends faults to the caller's list, or logs them if
// there is none. Success means that this call added no fault, whatever the list held before.
// Scenes that could be read stay listed even when it returns false.
bool ContentLibrary::LoadBuild(std::vector<ContentError>* errors) {
    _scenes.clear();
    std::vector<ContentError> local;
    std::vector<ContentError>& out = errors ? *errors : local;
    const size_t before = out.size();
    const std::string file = "build.json";
    std::string error;
    auto doc = _impl->Document(file, error, &out);
    if (!doc) {
        // Document may already have added the located parse faults; the general message is added
        // only if it did not.
        if (out.size() == before) out.push_back({file, "", error});
    } else if (!doc->is_object() || !doc->contains("scenes") || !(*doc)["scenes"].is_array()) {
        out.push_back({file, "scenes", "expected {\"scenes\": [\"scenes/...json\", ...]}"});
    } else {
        const Json& list = (*doc)["scenes"];
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string path = detail::IndexPath("scenes", i);
            if (!list[i].is_string()) {
                out.push_back({file, path, "expected a scene path"});
                continue;
            }
            SceneEntry entry;
            entry.path = list[i].get<std::string>();
            // An entry that cannot be read is left out and the later ones move up: if the second
            // of three fails, the third gets build index 1, and LoadBuild returns false.
            auto scene = _impl->Document(entry.path, error, &out);
            if (!scene) {
                out.push_back({file, path, error});
                continue;
            }
            auto name = scene->find("scene");
            auto kind = scene->find("kind");
            if (name == scene->end() || !name->is_string()) {
                out.push_back({file, path, fmt::format("\"{}\" is not a scene file", entry.path)});
                continue;
            }
            entry.name = name->get<std::string>();
            entry.kind = kind != scene->end() && kind->is_string() ? kind->get<std::string>() : "";
            // A wrong kind is reported, but the scene keeps its entry, so the indices after it do
            // not shift.
            if (!detail::IsSceneKind(entry.kind))
                out.push_back(
                    {entry.path, "kind", "expected the scene kind: start, regular, boss, bonus or showcase"});
            _scenes.push_back(std::move(entry));
        }
    }
    if (!errors)
        for (auto& e : local)
            Log::Error(e.ToString());
    return out.size() == before;
}

int ContentLibrary::FindScene(const std::string& kind) const {
    for (size_t i = 0; i < _scenes.size(); ++i)
        if (_scenes[i].kind == kind) return static_cast<int>(i);
    return -1;
}

// Walks the scene's whole object tree with its own stack and creates nothing. Documents and
// templates read on the way stay in the caches, where BuildScene finds them.
bool ContentLibrary::PrepareScene(int buildIndex, std::string& error) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_scenes.size())) {
        error = fmt::format("no scene with build index {} (the build has {})", buildIndex, _scenes.size());
        return false;
    }
    const std::string& rel = _scenes[buildIndex].path;
    auto doc = _impl->Document(rel, error);
    if (!doc) return false;
    auto objects = doc->find("objects");
    if (objects != doc->end() && !objects->is_array()) {
        error = fmt::format("{}: objects: expected an array", rel);
        return false;
    }
    // Every template the scene names must be readable, and the whole tree within the nesting limit,
    // before the open scenes go away. The walk follows the builder's paths and levels.
    struct Chain {
        std::string rel;  // a template being walked into
        const Chain* up;
    };
    // An object still to be visited. `object` points into a document the cache keeps alive, and
    // `file` at `rel` or at a Chain entry, so neither may move during the walk. `depth` counts the
    // scene's top objects as 1.
    struct Pending {
        const Json* object;
        const std::string* file;
        std::string path;
        int depth;
        const Chain* chain;
    };
    // Must not become a vector: Pending::file, Pending::chain and Chain::up point at its elements,
    // and a growing vector would move them.
    std::deque<Chain> chains;  // stable addresses
    std::vector<Pending> todo;
    if (objects != doc->end())
        for (size_t i = 0; i < objects->size(); ++i)
            todo.push_back({&(*objects)[i], &rel, detail::IndexPath("objects", i), 1, nullptr});
    // A template is walked once per level it appears at: the deepest use decides.
    std::set<std::pair<std::string, int>> seen;
    while (!todo.empty()) {
        Pending p = std::move(todo.back());
        todo.pop_back();
        // Level 100 still passes and 101 is refused. An instance at level 3 puts its template's
        // root at level 4 and that root's children at level 5, so nesting through templates counts
        // like nesting through children.
        if (p.depth > kMaxNesting) {
            error = fmt::format("{}: {}: {}", *p.file, p.path, detail::NestedTooDeeply());
            return false;
        }
        const Json& j = *p.object;
        // Not a failure here; there is just nothing beneath it to walk.
        if (!j.is_object()) continue;
        if (auto t = j.find("template"); t != j.end() && t->is_string()) {
            const std::string& trel = t->get_ref<const std::string&>();
            bool inside = false;  // the builder reports a template that contains itself
            for (const Chain* c = p.chain; c && !inside; c = c->up)
                inside = c->rel == trel;
            // `inside` looks only at the templates on the way down to this object, so using one
            // template twice side by side is no cycle. The (template, depth) pair keeps the walk
            // small: ten instances at one level are entered once, where templates that each name
            // others several times would otherwise multiply.
            if (!inside && seen.insert({trel, p.depth}).second) {
                std::string terr;
                auto data = _impl->Template(trel, terr);
                if (!data) {
                    error = fmt::format("{}: {}", rel, terr);
                    return false;
                }
                // Has to be added before the push, which stores the address of this new element.
                chains.push_back({trel, p.chain});
                todo.push_back(
                    {&(*data->document)["root"], &chains.back().rel, "root", p.depth + 1, &chains.back()});
            }
        }
        // Children are still part of the same file, so `file` and `chain` carry over; only path
        // and depth change.
        if (auto c = j.find("children"); c != j.end() && c->is_array())
            for (size_t i = 0; i < c->size(); ++i)
                todo.push_back({&(*c)[i], p.file, detail::IndexPath(detail::JoinPath(p.path, "children"), i),
                                p.depth + 1, p.chain});
        // Each key under "attach" may hold an array of objects. They count as one level deeper,
        // just like children, so they fall under the same limit.
        if (auto a = j.find("attach"); a != j.end() && a->is_object())
            for (auto it = a->begin(); it != a->end(); ++it)
                if (it->is_array())
                    for (size_t i = 0; i < it->size(); ++i)
                        todo.push_back(
                            {&(*it)[i], p.file,
                             detail::IndexPath(detail::JoinPath(detail::JoinPath(p.path, "attach"), it.key()),
                                               i),
                             p.depth + 1, p.chain});
    }
    return true;
}

// Runs PrepareScene itself, so it can be called alone. After an earlier prepare this repeats the
// walk on cached data. A refusal comes before CreateScene, so it adds no scene to the runtime.
bool ContentLibrary::BuildScene(Runtime& runtime, int buildIndex) {
    std::string error;
    if (!PrepareScene(buildIndex, error)) {
        Log::Error("Can't load scene {}: {}", buildIndex, error);
        return false;
    }
    const SceneEntry& entry = _scenes[buildIndex];
    // Not tested for null: PrepareScene has just read this document, so it comes from the cache.
    auto doc = _impl->Document(entry.path, error);
    Scene& scene = runtime.CreateScene(entry.name, buildIndex, entry.kind);
    // Stands in for a missing "objects", giving a scene without objects. As a named constant it
    // lets the conditional below bind by reference instead of copying the whole array.
    static const Json empty = Json::array();
    auto objects = doc->find("objects");
    detail::BuildAll(*_impl, objects != doc->end() ? *objects : empty, true, nullptr, &scene, entry.path,
                     nullptr, "objects");
    EventLog::Record("SceneLoaded", {{"index", buildIndex}, {"name", entry.name}, {"kind", entry.kind}});
    return true;
}

// Both callbacks capture `this`, so the library must outlive any runtime that keeps the loader.
// `prepare` is separate so a scene can be refused while the open ones still exist.
Runtime::SceneLoader ContentLibrary::Loader() {
    Runtime::SceneLoader loader;
    loader.prepare = [this](int index, std::string& error) { return PrepareScene(index, error); };
    loader.build = [this](Runtime& rt, int index) { return BuildScene(rt, index); };
    return loader;
}

// Null means the asset could not be loaded at all. One with faulty fields is still returned, its
// faults having been logged by Impl::Asset.
std::shared_ptr<void> ContentLibrary::LoadAssetRaw(const std::string& path, const TypeInfo& type,
                                                   std::string& error) {
    auto v = _impl->Asset(path, type, error, nullptr);
    if (!v) Log::Error("Can't load asset \"{}\": {}", path, error);
    return v;
}

// Fetches the template data without creating any object. On failure the returned Prefab is left as
// default-constructed.
Prefab ContentLibrary::LoadPrefab(const std::string& path) {
    std::string error;
    auto data = _impl->Template(path, error);
    Prefab p;
    if (!data) {
        Log::Error("Can't load template \"{}\": {}", path, error);
        return p;
    }
    p.Set(data, path);
    return p;
}

}  // namespace engine
