#include "engine/content/ContentLibrary.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/content/JsonValue.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

namespace detail {

/// A parsed template file, shared by every Prefab that names it.
struct TemplateData {
    std::string path;
    std::shared_ptr<const Json> document;
    ContentLibrary::Impl* library = nullptr;
};

}  // namespace detail

using detail::Json;
using detail::ReadContext;

namespace {

ContentLibrary* g_current = nullptr;

const std::vector<std::string> kSceneKinds = {"start", "regular", "boss", "bonus", "showcase"};
const std::vector<std::string> kObjectKeys = {"id",       "name",      "active", "tag",        "layer",
                                              "position", "rotation",  "scale",  "components", "children",
                                              "template", "overrides", "attach"};
const std::vector<std::string> kComponentReserved = {"type", "id", "enabled"};

std::string IdText(const Json& id) {
    if (id.is_number_integer()) return std::to_string(id.get<int64_t>());
    if (id.is_string()) return id.get<std::string>();
    return "";
}

}  // namespace

// ---------------------------------------------------------------- implementation state

struct ContentLibrary::Impl {
    ContentLibrary& owner;
    std::unordered_map<std::string, std::shared_ptr<const Json>> documents;
    std::unordered_map<std::string, std::string> documentErrors;  // path -> why it can't be read
    std::unordered_map<std::string, std::shared_ptr<void>> assets;
    // The type each cached asset was read as: one file named where two kinds of asset are expected
    // must not hand the second the first one's object.
    std::unordered_map<std::string, const TypeInfo*> assetTypes;
    std::unordered_map<std::string, std::shared_ptr<const detail::TemplateData>> templates;
    std::vector<std::string> assetsLoading;  // guards against an asset that contains itself

    explicit Impl(ContentLibrary& o) : owner(o) {}

    /// Checks a content-relative path: no absolute paths, no "..", no backslashes, ends in .json.
    bool ResolvePath(const std::string& rel, std::filesystem::path& out, std::string& error) const {
        if (!ContentLibrary::CheckContentPath(rel, error)) return false;
        out = owner._root / std::filesystem::path(rel);
        return true;
    }

    /// The parsed document of a content file, read once. Null with `error` set when missing or bad;
    /// a bad file's JSON fault goes to `errors` once, under its own name.
    std::shared_ptr<const Json> Document(const std::string& rel, std::string& error,
                                         std::vector<ContentError>* errors = nullptr) {
        if (auto it = documents.find(rel); it != documents.end()) return it->second;
        if (auto it = documentErrors.find(rel); it != documentErrors.end()) {
            error = it->second;
            return nullptr;
        }
        std::filesystem::path full;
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

    std::shared_ptr<const detail::TemplateData> Template(const std::string& rel, std::string& error,
                                                         std::vector<ContentError>* errors = nullptr) {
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
        data->library = this;
        templates[rel] = data;
        return data;
    }

    std::shared_ptr<void> Asset(const std::string& rel, const TypeInfo& expected, std::string& error,
                                std::vector<ContentError>* errors);
};

// ---------------------------------------------------------------- the object builder

namespace {

/// Builds objects from scene or template JSON in two passes: first every object and component (so
/// references can point forwards), then every field, then the instances' overrides, inner first.
class Builder {
public:
    Builder(ContentLibrary::Impl& lib, std::vector<ContentError>* errors) : _lib(lib), _errors(errors) {}

    /// Builds one object tree; `prefix` scopes the file's ids ("" for the top file).
    GameObject* BuildObject(const Json& obj, Transform* parent, Scene* scene, const std::string& prefix,
                            const std::string& file, const std::string& path) {
        if (!obj.is_object()) {
            Fault(file, path, "expected an object, found " + detail::JsonKindName(obj));
            return nullptr;
        }
        GameObject* go = nullptr;
        auto tmpl = obj.find("template");
        if (tmpl != obj.end()) {
            go = BuildInstance(obj, *tmpl, parent, scene, prefix, file, path);
            if (!go) return nullptr;
        } else {
            go = CreateObject(obj, parent, scene, file, path);
            RegisterId(obj, go, prefix, file, path);
            if (obj.contains("attach"))
                Fault(file, detail::JoinPath(path, "attach"), "only a template instance attaches objects");
        }
        // On an instance these go on its root, after the template's own; like its children they
        // belong to the file that writes them.
        BuildComponents(obj, *go, prefix, file, path);
        for (auto it = obj.begin(); it != obj.end(); ++it)
            if (std::find(kObjectKeys.begin(), kObjectKeys.end(), it.key()) == kObjectKeys.end())
                Fault(file, detail::JoinPath(path, it.key()), "unknown key of an object");
        auto children = obj.find("children");
        if (children != obj.end()) {
            if (!children->is_array()) {
                Fault(file, detail::JoinPath(path, "children"), "expected an array");
            } else {
                for (size_t i = 0; i < children->size(); ++i)
                    BuildObject((*children)[i], go->transform(), scene, prefix, file,
                                detail::IndexPath(detail::JoinPath(path, "children"), i));
            }
        }
        return go;
    }

    /// Second and third passes.
    void Finish() {
        for (const PendingFields& p : _fields) {
            ReadContext ctx = Context(p.file, p.prefix);
            detail::ReadFields(*p.json, *p.type, p.type->fromComponent(p.component), p.path, ctx,
                               kComponentReserved);
        }
        for (const PendingOverride& o : _overrides)
            ApplyOverrides(o);
        // In file order, so an override's "active" wins over the template's.
        for (const PendingActive& a : _active)
            if (IsAlive(a.object)) a.object->SetActive(a.active);
        for (const PendingFields& p : _fields) {
            if (p.type->linkChecks.empty() || !IsAlive(p.component)) continue;
            std::vector<std::string> faults;
            for (const auto& check : p.type->linkChecks)
                check(p.type->fromComponent(p.component), faults);
            // A fault that an override brought in is the overriding file's.
            auto at = _overriddenAt.find(p.component);
            for (std::string& f : faults)
                if (at != _overriddenAt.end())
                    Fault(at->second.first, at->second.second, std::move(f));
                else
                    Fault(p.file, p.path, std::move(f));
        }
    }

    bool Failed() const { return _failed; }

private:
    struct PendingFields {
        const Json* json;
        const TypeInfo* type;
        Component* component;
        std::string prefix, file, path;
    };
    struct PendingOverride {
        const Json* json;            // the "overrides" object
        std::string instancePrefix;  // ids inside the instance
        std::string outerPrefix;     // where the override's own references resolve
        std::string file, path;
    };
    struct PendingActive {
        GameObject* object;
        bool active;
    };

    void Fault(const std::string& file, const std::string& path, std::string message) {
        _failed = true;
        ContentError e{file, path, std::move(message)};
        if (_errors)
            _errors->push_back(std::move(e));
        else
            Log::Error(e.ToString());
    }

    ReadContext Context(const std::string& file, const std::string& prefix) {
        ReadContext ctx;
        ctx.file = file;
        ctx.strict = true;
        ctx.errors = &_fieldErrors;
        ctx.resolveRef = [this, prefix](const Json& v, const FieldType& type, void* field,
                                        std::string& error) {
            return ResolveRef(v, type, field, prefix, error);
        };
        ctx.loadAsset = [this](const std::string& rel, const FieldType& type, void* field,
                               std::string& error) {
            auto value = _lib.Asset(rel, *type.assetType(), error, _errors);
            if (!value) return false;
            type.assetSet(field, value, rel);
            return true;
        };
        ctx.loadPrefab = [this, file](const std::string& rel, void* field, std::string& error) {
            // Every copy would make copies of itself, a pool filled on Start a few more each frame
            // without end: the field is left empty.
            if (rel == file) {
                error = fmt::format("\"{}\" names its own file: each copy would make copies of itself", rel);
                return false;
            }
            auto t = _lib.Template(rel, error, _errors);
            if (!t) return false;
            FieldTypeOf<Prefab>()->prefabSet(field, t, rel);
            return true;
        };
        return ctx;
    }

    GameObject* CreateObject(const Json& obj, Transform* parent, Scene* scene, const std::string& file,
                             const std::string& path) {
        std::string name = "GameObject";
        if (auto n = obj.find("name"); n != obj.end()) {
            if (n->is_string())
                name = n->get<std::string>();
            else
                Fault(file, detail::JoinPath(path, "name"),
                      "expected a string, found " + detail::JsonKindName(*n));
        }
        GameObject* go = GameObject::Create(name, parent ? parent->gameObject()->GetScene() : scene);
        // Parent first: an object under an inactive parent must not wake while it is being built.
        if (parent) go->transform()->SetParent(parent, false);
        ApplyObjectProperties(obj, *go, file, path, false);
        return go;
    }

    /// name/active/tag/layer/position/rotation/scale of an object (for an override, `nameToo`).
    void ApplyObjectProperties(const Json& obj, GameObject& go, const std::string& file,
                               const std::string& path, bool nameToo) {
        ReadContext ctx;
        ctx.file = file;
        ctx.errors = &_fieldErrors;
        if (nameToo)
            if (auto n = obj.find("name"); n != obj.end()) {
                if (n->is_string())
                    go.SetName(n->get<std::string>());
                else
                    Fault(file, detail::JoinPath(path, "name"), "expected a string");
            }
        if (auto a = obj.find("active"); a != obj.end()) {
            if (!a->is_boolean())
                Fault(file, detail::JoinPath(path, "active"), "expected true or false");
            else
                _active.push_back(
                    {&go, a->get<bool>()});  // applied once the fields are in, before anything wakes
        }
        if (auto t = obj.find("tag"); t != obj.end()) {
            if (t->is_string())
                go.SetTag(t->get<std::string>());
            else
                Fault(file, detail::JoinPath(path, "tag"), "expected a string");
        }
        if (auto l = obj.find("layer"); l != obj.end()) {
            if (!l->is_number_integer() || l->get<int64_t>() < 0 || l->get<int64_t>() > 31)
                Fault(file, detail::JoinPath(path, "layer"), "expected a layer number 0..31");
            else
                go.SetLayer(l->get<int>());
        }
        Transform* t = go.transform();
        if (auto p = obj.find("position"); p != obj.end()) {
            Vector3 v = t->LocalPosition();
            detail::ReadValue(*p, *FieldTypeOf<Vector3>(), &v, detail::JoinPath(path, "position"), ctx);
            t->SetLocalPosition(v);
        }
        if (auto r = obj.find("rotation"); r != obj.end()) {
            Quaternion q = t->LocalRotation();
            detail::ReadValue(*r, *FieldTypeOf<Quaternion>(), &q, detail::JoinPath(path, "rotation"), ctx);
            t->SetLocalRotation(q);
        }
        if (auto s = obj.find("scale"); s != obj.end()) {
            Vector3 v = t->LocalScale();
            if (s->is_number())
                v = Vector3(s->get<float>());
            else
                detail::ReadValue(*s, *FieldTypeOf<Vector3>(), &v, detail::JoinPath(path, "scale"), ctx);
            t->SetLocalScale(v);
        }
    }

    void RegisterId(const Json& obj, Object* target, const std::string& prefix, const std::string& file,
                    const std::string& path) {
        auto id = obj.find("id");
        if (id == obj.end()) return;
        const std::string text = IdText(*id);
        if (text.empty() || text.find('/') != std::string::npos) {
            Fault(file, detail::JoinPath(path, "id"), "expected a whole number or a name without '/'");
            return;
        }
        if (!_ids.emplace(prefix + text, target).second)
            Fault(file, detail::JoinPath(path, "id"), fmt::format("id {} is used twice in this file", text));
    }

    void BuildComponents(const Json& obj, GameObject& go, const std::string& prefix, const std::string& file,
                         const std::string& path) {
        auto comps = obj.find("components");
        if (comps == obj.end()) return;
        const std::string cpath = detail::JoinPath(path, "components");
        if (!comps->is_array()) {
            Fault(file, cpath, "expected an array");
            return;
        }
        for (size_t i = 0; i < comps->size(); ++i)
            BuildComponent((*comps)[i], go, prefix, file, detail::IndexPath(cpath, i));
    }

    void BuildComponent(const Json& c, GameObject& go, const std::string& prefix, const std::string& file,
                        const std::string& path) {
        if (!c.is_object()) {
            Fault(file, path, "expected an object, found " + detail::JsonKindName(c));
            return;
        }
        auto typeName = c.find("type");
        if (typeName == c.end() || !typeName->is_string()) {
            Fault(file, detail::JoinPath(path, "type"), "a component needs a \"type\"");
            return;
        }
        const TypeInfo* type = TypeRegistry::Instance().Find(typeName->get<std::string>());
        if (!type || !type->isComponent) {
            Fault(file, detail::JoinPath(path, "type"),
                  fmt::format("unknown type \"{}\"", typeName->get<std::string>()));
            return;
        }
        if (!type->createComponent) {
            Fault(file, detail::JoinPath(path, "type"), fmt::format("\"{}\" can't be created", type->name));
            return;
        }
        Component* comp = go.AttachComponent(type->createComponent());
        if (auto e = c.find("enabled"); e != c.end()) {
            if (e->is_boolean())
                comp->SetEnabled(e->get<bool>());
            else
                Fault(file, detail::JoinPath(path, "enabled"), "expected true or false");
        }
        RegisterId(c, comp, prefix, file, path);
        _fields.push_back({&c, type, comp, prefix, file, path});
    }

    GameObject* BuildInstance(const Json& obj, const Json& tmplPath, Transform* parent, Scene* scene,
                              const std::string& prefix, const std::string& file, const std::string& path) {
        const std::string tpath = detail::JoinPath(path, "template");
        if (!tmplPath.is_string()) {
            Fault(file, tpath, "expected a template path");
            return nullptr;
        }
        const std::string rel = tmplPath.get<std::string>();
        if (std::find(_stack.begin(), _stack.end(), rel) != _stack.end()) {
            Fault(file, tpath, fmt::format("template \"{}\" contains itself", rel));
            return nullptr;
        }
        std::string error;
        auto data = _lib.Template(rel, error, _errors);
        if (!data) {
            Fault(file, tpath, error);
            return nullptr;
        }
        const std::string id = obj.contains("id") ? IdText(obj["id"]) : "";
        // Instances without an id get a private scope so their ids can't collide with anything.
        const std::string innerPrefix = prefix + (id.empty() ? fmt::format("#{}", _anonymous++) : id) + "/";
        _stack.push_back(rel);
        GameObject* go = BuildObject((*data->document)["root"], parent, scene, innerPrefix, rel, "root");
        _stack.pop_back();
        if (!go) return nullptr;
        RegisterId(obj, go, prefix, file, path);
        ApplyObjectProperties(obj, *go, file, path, true);
        if (auto o = obj.find("overrides"); o != obj.end()) {
            if (!o->is_object())
                Fault(file, detail::JoinPath(path, "overrides"), "expected an object of id: fields");
            else
                _overrides.push_back({&*o, innerPrefix, prefix, file, detail::JoinPath(path, "overrides")});
        }
        // Objects added below the instance's own objects (a weapon in a nested body's hand); they
        // belong to the file that writes them, as the instance's children do.
        if (auto a = obj.find("attach"); a != obj.end()) {
            const std::string apath = detail::JoinPath(path, "attach");
            if (!a->is_object()) {
                Fault(file, apath, "expected an object of id: [objects]");
            } else {
                for (auto it = a->begin(); it != a->end(); ++it) {
                    const std::string at = detail::JoinPath(apath, it.key());
                    auto target = _ids.find(innerPrefix + it.key());
                    auto* under = target == _ids.end() ? nullptr : dynamic_cast<GameObject*>(target->second);
                    if (!under) {
                        Fault(file, at, fmt::format("the template has no object with id {}", it.key()));
                    } else if (!it->is_array()) {
                        Fault(file, at, "expected an array of objects");
                    } else {
                        for (size_t i = 0; i < it->size(); ++i)
                            BuildObject((*it)[i], under->transform(), scene, prefix, file,
                                        detail::IndexPath(at, i));
                    }
                }
            }
        }
        return go;
    }

    void ApplyOverrides(const PendingOverride& o) {
        for (auto it = o.json->begin(); it != o.json->end(); ++it) {
            const std::string path = detail::JoinPath(o.path, it.key());
            auto target = _ids.find(o.instancePrefix + it.key());
            if (target == _ids.end()) {
                Fault(o.file, path,
                      fmt::format("the template has no object or component with id {}", it.key()));
                continue;
            }
            if (!it->is_object()) {
                Fault(o.file, path, "expected an object of field values");
                continue;
            }
            if (auto* go = dynamic_cast<GameObject*>(target->second)) {
                ApplyObjectProperties(*it, *go, o.file, path, true);
                for (auto k = it->begin(); k != it->end(); ++k)
                    if (k.key() == "components" || k.key() == "children" ||
                        std::find(kObjectKeys.begin(), kObjectKeys.end(), k.key()) == kObjectKeys.end())
                        Fault(o.file, detail::JoinPath(path, k.key()), "can't be overridden on an object");
                continue;
            }
            auto* comp = static_cast<Component*>(target->second);
            const TypeInfo* type = TypeRegistry::Instance().Find(typeid(*comp));
            if (!type) continue;
            ReadContext ctx = Context(o.file, o.outerPrefix);
            detail::ReadFields(*it, *type, type->fromComponent(comp), path, ctx, {"enabled"});
            _overriddenAt[comp] = {o.file, path};
            if (auto e = it->find("enabled"); e != it->end() && e->is_boolean())
                comp->SetEnabled(e->get<bool>());
        }
    }

    bool ResolveRef(const Json& v, const FieldType& type, void* field, const std::string& prefix,
                    std::string& error) {
        const std::string text = IdText(v["ref"]);
        if (text.empty()) {
            error = "expected {\"ref\": id} with a whole number or \"instance/id\"";
            return false;
        }
        auto it = _ids.find(prefix + text);
        if (it == _ids.end()) {
            error = fmt::format("dangling reference: no object or component with id {} in this file", text);
            return false;
        }
        Object* target = it->second;
        if (type.kind == FieldKind::ObjectRef) {
            if (auto* c = dynamic_cast<Component*>(target)) target = c->gameObject();
            type.refAssign(field, target);
            return true;
        }
        if (auto* go = dynamic_cast<GameObject*>(target)) {
            for (const auto& c : go->Components())
                if (type.refAssign(field, c.get())) return true;
            error = fmt::format("object {} has no {}", text, type.refTargetName);
            return false;
        }
        if (!type.refAssign(field, target)) {
            error = fmt::format("id {} is a {}, not a {}", text, TypeNames::Of(typeid(*target)),
                                type.refTargetName);
            return false;
        }
        return true;
    }

public:
    /// Field faults, kept apart so the caller can log or collect them after the passes.
    std::vector<ContentError> TakeFieldErrors() { return std::move(_fieldErrors); }

private:
    ContentLibrary::Impl& _lib;
    std::vector<ContentError>* _errors;
    std::vector<ContentError> _fieldErrors;
    std::unordered_map<std::string, Object*> _ids;
    std::vector<PendingFields> _fields;
    std::vector<PendingOverride> _overrides;
    std::vector<PendingActive> _active;
    std::unordered_map<const Component*, std::pair<std::string, std::string>> _overriddenAt;  // file, path
    std::vector<std::string> _stack;
    int _anonymous = 0;
    bool _failed = false;
};

/// Builds `objects` (a scene's list, or one template root) and reports faults into `errors`, or to the
/// log when null. Returns the roots.
std::vector<GameObject*> BuildAll(ContentLibrary::Impl& lib, const Json& objects, bool isList,
                                  Transform* parent, Scene* scene, const std::string& file,
                                  std::vector<ContentError>* errors, const std::string& rootPath) {
    Builder b(lib, errors);
    std::vector<GameObject*> roots;
    {
        Runtime::AwakeBatch batch;
        if (isList) {
            for (size_t i = 0; i < objects.size(); ++i)
                if (GameObject* go =
                        b.BuildObject(objects[i], parent, scene, "", file, detail::IndexPath(rootPath, i)))
                    roots.push_back(go);
        } else if (GameObject* go = b.BuildObject(objects, parent, scene, "", file, rootPath)) {
            roots.push_back(go);
        }
        b.Finish();
        auto fieldErrors = b.TakeFieldErrors();
        for (auto& e : fieldErrors) {
            if (errors)
                errors->push_back(std::move(e));
            else
                Log::Error(e.ToString());
        }
    }
    return roots;
}

}  // namespace

std::shared_ptr<void> ContentLibrary::Impl::Asset(const std::string& rel, const TypeInfo& expected,
                                                  std::string& error, std::vector<ContentError>* errors) {
    if (auto it = assets.find(rel); it != assets.end()) {
        const TypeInfo* read = assetTypes[rel];
        if (read == &expected) return it->second;
        error = fmt::format("\"{}\" is a {}, not a {}", rel, read ? read->name : std::string("?"), expected.name);
        return nullptr;
    }
    if (std::find(assetsLoading.begin(), assetsLoading.end(), rel) != assetsLoading.end()) {
        error = fmt::format("asset \"{}\" refers to itself", rel);
        return nullptr;
    }
    auto doc = Document(rel, error, errors);
    if (!doc) return nullptr;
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
    ctx.errors = errors ? errors : &local;
    ctx.loadAsset = [this](const std::string& r, const FieldType& t, void* field, std::string& e) {
        auto v = Asset(r, *t.assetType(), e, nullptr);
        if (!v) return false;
        t.assetSet(field, v, r);
        return true;
    };
    ctx.loadPrefab = [this](const std::string& r, void* field, std::string& e) {
        auto t = Template(r, e, nullptr);
        if (!t) return false;
        FieldTypeOf<Prefab>()->prefabSet(field, t, r);
        return true;
    };
    assetsLoading.push_back(rel);
    auto fields = doc->find("fields");
    if (fields != doc->end()) {
        if (fields->is_object())
            detail::ReadFields(*fields, *type, value.get(), "fields", ctx);
        else
            ctx.Fault("fields", "expected an object of field values");
    } else {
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

// ---------------------------------------------------------------- ContentLibrary

ContentLibrary::ContentLibrary(std::filesystem::path root)
    : _root(std::move(root)), _impl(std::make_unique<Impl>(*this)) {}

ContentLibrary::~ContentLibrary() {
    if (g_current == this) g_current = nullptr;
}

ContentLibrary* ContentLibrary::Current() {
    return g_current;
}
void ContentLibrary::SetCurrent(ContentLibrary* library) {
    g_current = library;
}

bool ContentLibrary::CheckContentPath(const std::string& rel, std::string& error) {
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
    for (const auto& part : p)
        if (part == "..") {
            error = fmt::format("\"{}\" leaves the content folder", rel);
            return false;
        }
    if (p.extension() != ".json") {
        error = fmt::format("\"{}\" is not a .json file", rel);
        return false;
    }
    return true;
}

bool ContentLibrary::LoadBuild(std::vector<ContentError>* errors) {
    _scenes.clear();
    std::vector<ContentError> local;
    std::vector<ContentError>& out = errors ? *errors : local;
    const size_t before = out.size();
    const std::string file = "build.json";
    std::string error;
    auto doc = _impl->Document(file, error, &out);
    if (!doc) {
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
            if (std::find(kSceneKinds.begin(), kSceneKinds.end(), entry.kind) == kSceneKinds.end())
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
    // Every template the scene names must be readable before the open scenes go away.
    std::vector<const Json*> todo;
    if (objects != doc->end()) todo.push_back(&*objects);
    std::set<std::string> seen;
    while (!todo.empty()) {
        const Json* j = todo.back();
        todo.pop_back();
        if (j->is_array()) {
            for (const auto& e : *j)
                todo.push_back(&e);
        } else if (j->is_object()) {
            if (auto t = j->find("template");
                t != j->end() && t->is_string() && seen.insert(t->get<std::string>()).second) {
                std::string terr;
                auto data = _impl->Template(t->get<std::string>(), terr);
                if (!data) {
                    error = fmt::format("{}: {}", rel, terr);
                    return false;
                }
                todo.push_back(&(*data->document)["root"]);
            }
            if (auto c = j->find("children"); c != j->end()) todo.push_back(&*c);
            if (auto a = j->find("attach"); a != j->end() && a->is_object())
                for (const auto& added : *a)
                    todo.push_back(&added);
        }
    }
    return true;
}

bool ContentLibrary::BuildScene(Runtime& runtime, int buildIndex) {
    std::string error;
    if (!PrepareScene(buildIndex, error)) {
        Log::Error("Can't load scene {}: {}", buildIndex, error);
        return false;
    }
    const SceneEntry& entry = _scenes[buildIndex];
    auto doc = _impl->Document(entry.path, error);
    Scene& scene = runtime.CreateScene(entry.name, buildIndex, entry.kind);
    static const Json empty = Json::array();
    auto objects = doc->find("objects");
    BuildAll(*_impl, objects != doc->end() ? *objects : empty, true, nullptr, &scene, entry.path, nullptr,
             "objects");
    EventLog::Record("SceneLoaded", {{"index", buildIndex}, {"name", entry.name}, {"kind", entry.kind}});
    return true;
}

Runtime::SceneLoader ContentLibrary::Loader() {
    Runtime::SceneLoader loader;
    loader.prepare = [this](int index, std::string& error) { return PrepareScene(index, error); };
    loader.build = [this](Runtime& rt, int index) { return BuildScene(rt, index); };
    return loader;
}

std::shared_ptr<void> ContentLibrary::LoadAssetRaw(const std::string& path, const TypeInfo& type,
                                                   std::string& error) {
    auto v = _impl->Asset(path, type, error, nullptr);
    if (!v) Log::Error("Can't load asset \"{}\": {}", path, error);
    return v;
}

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

// ---------------------------------------------------------------- checker

std::vector<ContentError> ContentLibrary::CheckFile(const std::string& rel) {
    std::vector<ContentError> errors;
    std::string error;
    auto doc = _impl->Document(rel, error, &errors);
    if (!doc) {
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
        holder->SetActive(false);
        auto kind = doc->find("kind");
        if (kind == doc->end() || !kind->is_string() ||
            std::find(kSceneKinds.begin(), kSceneKinds.end(), kind->get<std::string>()) == kSceneKinds.end())
            errors.push_back(
                {rel, "kind", "expected the scene kind: start, regular, boss, bonus or showcase"});
        for (auto it = doc->begin(); it != doc->end(); ++it)
            if (it.key() != "scene" && it.key() != "kind" && it.key() != "objects")
                errors.push_back({rel, it.key(), "unknown key of a scene file"});
        auto objects = doc->find("objects");
        if (objects != doc->end()) {
            if (!objects->is_array())
                errors.push_back({rel, "objects", "expected an array"});
            else
                BuildAll(*_impl, *objects, true, holder->transform(), &scene, rel, &errors, "objects");
        }
    } else if (doc->contains("template")) {
        Runtime rt;
        Scene& scene = rt.CreateScene("check", -1);
        GameObject* holder = GameObject::Create("check", &scene);
        holder->SetActive(false);
        auto data = _impl->Template(rel, error, &errors);
        if (!data)
            errors.push_back({rel, "root", error});
        else
            BuildAll(*_impl, (*doc)["root"], false, holder->transform(), &scene, rel, &errors, "root");
        for (auto it = doc->begin(); it != doc->end(); ++it)
            if (it.key() != "template" && it.key() != "root")
                errors.push_back({rel, it.key(), "unknown key of a template file"});
    } else if (doc->contains("asset")) {
        const Json& kind = (*doc)["asset"];
        const TypeInfo* type =
            kind.is_string() ? TypeRegistry::Instance().Find(kind.get<std::string>()) : nullptr;
        if (!type || !type->createInstance) {
            errors.push_back({rel, "asset", fmt::format("unknown asset type {}", kind.dump())});
        } else {
            // Check a fresh copy so faults are reported even when the game already loaded it.
            auto cached = _impl->assets.find(rel);
            std::shared_ptr<void> keep;
            const TypeInfo* keptType = nullptr;
            if (cached != _impl->assets.end()) {
                keep = cached->second;
                keptType = _impl->assetTypes[rel];
                _impl->assets.erase(cached);
            }
            _impl->Asset(rel, *type, error, &errors);
            // The checked copy is not kept: what the game reads is what a field expects, later.
            _impl->assets.erase(rel);
            _impl->assetTypes.erase(rel);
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
    for (auto it = std::filesystem::recursive_directory_iterator(_root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".json")
            files.push_back(std::filesystem::relative(it->path(), _root).generic_string());
    }
    std::sort(files.begin(), files.end());
    if (std::find(files.begin(), files.end(), "build.json") == files.end())
        all.push_back({"build.json", "", "missing file \"build.json\""});
    std::set<std::string> seen;
    for (const std::string& f : files)
        for (auto& e : CheckFile(f))
            if (seen.insert(e.ToString()).second) all.push_back(std::move(e));
    return all;
}

// ---------------------------------------------------------------- instantiation

namespace {

/// Copies of one template being made inside each other at most (see InstantiatePrefab).
constexpr int kMaxNestedCopies = 16;

void PlaceRoot(GameObject* go, const Vector3* position, const Quaternion* rotation) {
    if (position) go->transform()->SetPosition(*position);
    if (rotation) go->transform()->SetRotation(*rotation);
}

GameObject* InstantiatePrefab(const Prefab& prefab, const Vector3* position, const Quaternion* rotation,
                              Transform* parent) {
    if (!prefab) {
        Log::Error("Instantiate: the template is missing");
        return nullptr;
    }
    const auto& data = prefab.Data();
    // A template whose own components make it again while it is made (a pool filled on Awake that is
    // handed its own file) would recurse until the stack runs out. Deeper nesting than any designed
    // chain needs is refused, with the file named, and the copy that asked gets nothing.
    static std::unordered_map<std::string, int> making;
    int& depth = making[data->path];
    if (depth >= kMaxNestedCopies) {
        Log::Error("Instantiate: \"{}\" is made again while {} copies of it are being made (one of its "
                   "components makes its own template); refused",
                   data->path, depth);
        return nullptr;
    }
    ++depth;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{depth};
    Runtime& rt = Runtime::Get();
    Scene* scene = parent ? parent->gameObject()->GetScene() : rt.ActiveScene();
    GameObject* root = nullptr;
    {
        Runtime::AwakeBatch batch;  // Awake runs once the whole copy has its fields
        auto roots = BuildAll(*data->library, (*data->document)["root"], false, parent, scene, data->path,
                              nullptr, "root");
        if (roots.empty()) return nullptr;
        root = roots.front();
        root->SetName(root->Name() + "(Clone)");
        PlaceRoot(root, position, rotation);
    }
    return root;
}

using CloneMap = std::unordered_map<const Object*, Object*>;

/// Points references to objects of the copied hierarchy at their copies (nested structs and lists too).
void RemapRefs(void* value, const FieldType& type, const CloneMap& map) {
    switch (type.kind) {
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            Object* target = type.refGet(value);
            if (!target) return;
            if (auto it = map.find(target); it != map.end()) type.refAssign(value, it->second);
            return;
        }
        case FieldKind::List:
            if (type.element->kind == FieldKind::ObjectRef || type.element->kind == FieldKind::ComponentRef ||
                type.element->kind == FieldKind::Struct || type.element->kind == FieldKind::List)
                for (size_t i = 0, n = type.listSize(value); i < n; ++i)
                    RemapRefs(type.listAt(value, i), *type.element, map);
            return;
        case FieldKind::Struct:
            for (const FieldInfo& f : type.structType()->fields)
                RemapRefs(f.access(value), *f.type, map);
            return;
        default:
            return;
    }
}

struct ClonedComponent {
    const TypeInfo* type;
    const Component* original;
    Component* copy;
};

GameObject* CloneTree(const GameObject& src, Transform* parent, Scene* scene, CloneMap& map,
                      std::vector<ClonedComponent>& components, std::vector<GameObject*>& inactive) {
    GameObject* go = GameObject::Create(src.Name(), parent ? parent->gameObject()->GetScene() : scene);
    if (parent) go->transform()->SetParent(parent, false);
    go->SetLayer(src.Layer());
    go->SetTag(src.Tag());
    const Transform* st = src.transform();
    go->transform()->SetLocalPosition(st->LocalPosition());
    go->transform()->SetLocalRotation(st->LocalRotation());
    go->transform()->SetLocalScale(st->LocalScale());
    map[&src] = go;
    map[st] = go->transform();
    for (const auto& c : src.Components()) {
        if (c.get() == st || c->IsDestroying()) continue;
        const TypeInfo* type = TypeRegistry::Instance().Find(typeid(*c));
        if (!type || !type->createComponent) {
            Log::Error("Instantiate: {} on {} can't be copied (its type isn't registered)",
                       TypeNames::Of(typeid(*c)), src.Name());
            continue;
        }
        Component* copy = go->AttachComponent(type->createComponent());
        copy->SetEnabled(c->Enabled());
        map[c.get()] = copy;
        components.push_back({type, c.get(), copy});
    }
    for (size_t i = 0, n = src.ChildCount(); i < n; ++i) {
        const GameObject* child = src.ChildObject(i);
        if (!child->IsDestroying()) CloneTree(*child, go->transform(), scene, map, components, inactive);
    }
    if (!src.ActiveSelf()) inactive.push_back(go);
    return go;
}

GameObject* CloneObject(const GameObject* original, const Vector3* position, const Quaternion* rotation,
                        Transform* parent) {
    if (!IsAlive(original)) {
        Log::Error("Instantiate: the object to copy is missing");
        return nullptr;
    }
    Runtime& rt = Runtime::Get();
    Scene* scene = parent ? parent->gameObject()->GetScene() : rt.ActiveScene();
    GameObject* root = nullptr;
    {
        Runtime::AwakeBatch batch;
        CloneMap map;
        std::vector<ClonedComponent> components;
        std::vector<GameObject*> inactive;
        root = CloneTree(*original, parent, scene, map, components, inactive);
        for (const ClonedComponent& c : components) {
            void* dst = c.type->fromComponent(c.copy);
            void* src = c.type->fromComponent(const_cast<Component*>(c.original));
            for (const FieldInfo& f : c.type->fields) {
                void* d = f.access(dst);
                f.type->copy(d, f.access(src));
                RemapRefs(d, *f.type, map);
            }
        }
        for (GameObject* go : inactive)
            go->SetActive(false);
        root->SetName(original->Name() + "(Clone)");
        if (!parent) {
            // A copy made without a parent lands where the original is, in world space.
            root->transform()->SetPositionAndRotation(original->transform()->Position(),
                                                      original->transform()->Rotation());
        }
        PlaceRoot(root, position, rotation);
    }
    return root;
}

}  // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    return InstantiatePrefab(prefab, nullptr, nullptr, parent);
}
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return InstantiatePrefab(prefab, &position, &rotation, parent);
}
GameObject* Instantiate(const GameObject* original, Transform* parent) {
    return CloneObject(original, nullptr, nullptr, parent);
}
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return CloneObject(original, &position, &rotation, parent);
}

namespace detail {
Component* MatchingComponentRaw(const Component* original, GameObject* copy) {
    const GameObject* go = original->gameObject();
    const auto& src = go->Components();
    // Skipped (unregistered) components shift places, so match by type and order of that type.
    size_t nth = 0;
    for (const auto& c : src) {
        if (c.get() == original) break;
        if (typeid(*c) == typeid(*original)) ++nth;
    }
    for (const auto& c : copy->Components())
        if (typeid(*c) == typeid(*original) && nth-- == 0) return c.get();
    return nullptr;
}
}  // namespace detail

}  // namespace engine
