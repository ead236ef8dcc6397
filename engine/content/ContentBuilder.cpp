// Builds game objects from the JSON of a scene or a template: every object and component first, so
// references can point forwards, then every field, then the instances' overrides, inner first; the
// faults go to the caller's list or to the log.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "engine/content/ContentLibraryImpl.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

using detail::Json;
using detail::ReadContext;

namespace {

// Turns scene or template JSON into live objects, with BuildAll as the entry and one Builder
// holding the state of a run. BuildObject walks the tree, creating objects and components at once
// and queuing component fields, overrides and active flags; a template instance recurses into the
// template's root under a longer id prefix. Finish then works off the queues, once the ids are
// registered, and has to run before TemplateFields. The map from prefixed id to object ties the
// passes together: references, overrides and attachments find their targets there. Bad input is
// recorded as a fault, and building goes on with the rest.
const std::vector<std::string> kObjectKeys = {"id",       "name",      "active", "tag",        "layer",
                                              "position", "rotation",  "scale",  "components", "children",
                                              "template", "overrides", "attach"};
// BuildComponent deals with these keys itself; they are handed to ReadFields so that it doesn't
// take them for fields of the component.
const std::vector<std::string> kComponentReserved = {"type", "id", "enabled"};

using detail::TemplateField;

// Numbers and strings share one id space: 3 and "3" both give the text 3, so they name the same
// object. Anything else, a fraction such as 1.5 included, gives an empty text, which callers treat
// as no usable id.
std::string IdText(const Json& id) {
    if (id.is_number_integer()) return std::to_string(id.get<int64_t>());
    if (id.is_string()) return id.get<std::string>();
    return "";
}

/// Builds objects from scene or template JSON in two passes: first every object and component (so
/// references can point forwards), then every field, then the instances' overrides, inner first.
class Builder {
public:
    // With a null error list, faults are logged as they occur instead of being collected.
    Builder(ContentLibrary::Impl& lib, std::vector<ContentError>* errors) : _lib(lib), _errors(errors) {}

    /// Builds one object tree; `prefix` scopes the file's ids ("" for the top file).
    GameObject* BuildObject(const Json& obj, Transform* parent, Scene* scene, const std::string& prefix,
                            const std::string& file, const std::string& path) {
        // Each level costs stack here and in the hierarchy code later on: runaway nesting is a
        // fault of the file, not a stack overflow.
        if (_depth >= ContentLibrary::kMaxNesting) {
            Fault(file, path, detail::NestedTooDeeply());
            return nullptr;
        }
        // A template instance takes two levels, one for the object that names the template and one
        // for the template's root, which BuildInstance builds through BuildObject again. The scope
        // gives the level back on every return below.
        const DepthScope deeper(_depth);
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
            // A plain object is registered before its components and children are built. An
            // instance registers its id inside BuildInstance instead, because its template's
            // objects need a scope of their own first.
            RegisterId(obj, go, prefix, file, path);
            if (obj.contains("attach"))
                Fault(file, detail::JoinPath(path, "attach"), "only a template instance attaches objects");
        }
        // On an instance these go on its root, after the template's own; like its children they
        // belong to the file that writes them.
        BuildComponents(obj, *go, prefix, file, path);
        // An unknown key is reported but doesn't stop the object from being built, so one run can
        // report several mistakes.
        for (auto it = obj.begin(); it != obj.end(); ++it)
            if (std::find(kObjectKeys.begin(), kObjectKeys.end(), it.key()) == kObjectKeys.end())
                Fault(file, detail::JoinPath(path, it.key()), "unknown key of an object");
        auto children = obj.find("children");
        if (children != obj.end()) {
            if (!children->is_array()) {
                Fault(file, detail::JoinPath(path, "children"), "expected an array");
            } else {
                // A child that can't be built has already recorded its fault, so its null result
                // is ignored and its siblings still get built.
                for (size_t i = 0; i < children->size(); ++i)
                    BuildObject((*children)[i], go->transform(), scene, prefix, file,
                                detail::IndexPath(detail::JoinPath(path, "children"), i));
            }
        }
        return go;
    }

    /// Second and third passes.
    void Finish() {
        // Template values go in first. The overrides that follow write to the same fields, so they
        // have to come later to win.
        for (const PendingFields& p : _fields) {
            ReadContext ctx = Context(p.file, p.prefix);
            detail::ReadFields(*p.json, *p.type, p.type->fromComponent(p.component), p.path, ctx,
                               kComponentReserved);
        }
        // The queue is already ordered inner first: a nested instance is queued while its outer
        // template's root is being built, and the outer instance adds its own overrides only after
        // that returns. Where both set the same field, the outer file therefore has the last word.
        // Overrides on objects can also add active flags, so this loop must end before the next
        // one starts.
        for (const PendingOverride& o : _overrides)
            ApplyOverrides(o);
        // In file order, so an override's "active" wins over the template's.
        for (const PendingActive& a : _active)
            if (IsAlive(a.object)) a.object->SetActive(a.active);
        // Link checks look at finished components, so they wait until fields, overrides and active
        // flags are all applied. A component that is no longer alive by then is skipped.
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

    /// The template fields of everything built, with where each value was written (after Finish).
    std::vector<TemplateField> TemplateFields() const {
        // Reads the values now held by the components, not the JSON, so a template path replaced
        // by an override is listed only as its final value.
        std::vector<TemplateField> out;
        for (const PendingFields& p : _fields) {
            if (!IsAlive(p.component)) continue;
            void* object = p.type->fromComponent(p.component);
            for (const FieldInfo& f : p.type->fields)
                CollectTemplateFields(f.access(object), *f.type, p, out);
        }
        return out;
    }

private:
    // The reference is bound to the counter after it has been raised, so the destructor lowers the
    // same counter again.
    struct DepthScope {
        int& depth;
        explicit DepthScope(int& d) : depth(++d) {}
        ~DepthScope() { --depth; }
    };
    // A component whose fields wait for Finish. The JSON is only pointed at, so the document it
    // belongs to must stay in memory and unchanged until then; the prefix says in which id scope
    // its references resolve.
    struct PendingFields {
        const Json* json;
        const TypeInfo* type;
        Component* component;
        std::string prefix, file, path;
    };
    // Two prefixes are needed because an override reaches into the instance but is written outside
    // it. For an instance "gun" in the top file, the key 3 is looked up as "gun/3" with the
    // instance prefix, while a reference to 3 among the values means the top file's own object 3.
    struct PendingOverride {
        const Json* json;            // the "overrides" object
        std::string instancePrefix;  // ids inside the instance
        std::string outerPrefix;     // where the override's own references resolve
        std::string file, path;
    };
    // Several entries may name the same object; they are applied in queue order, so the last one
    // decides.
    struct PendingActive {
        GameObject* object;
        bool active;
    };

    // Records a fault against the file and JSON path that caused it. It doesn't throw, so the
    // caller has to return or carry on with a default itself.
    void Fault(const std::string& file, const std::string& path, std::string message) {
        _failed = true;
        ContentError e{file, path, std::move(message)};
        if (_errors)
            _errors->push_back(std::move(e));
        else
            Log::Error(e.ToString());
    }

    // Sets up field reading for one file and one id scope. The hooks use this builder, so the
    // context must not outlive it. Faults that ReadFields finds go to the separate field list, not
    // through Fault.
    ReadContext Context(const std::string& file, const std::string& prefix) {
        ReadContext ctx;
        ctx.file = file;
        ctx.strict = true;
        ctx.errors = &_fieldErrors;
        // The prefix is copied into the hook, so an id is looked up in the scope of the file that
        // wrote it: a reference to 3 inside the instance "gun" searches for "gun/3".
        ctx.resolveRef = [this, prefix](const Json& v, const FieldType& type, void* field,
                                        std::string& error) {
            return ResolveRef(v, type, field, prefix, error);
        };
        ctx.loadAsset = [this](const std::string& rel, const FieldType& type, void* field,
                               std::string& error) {
            // The builder's error list is passed on to the library, while the message for this one
            // field comes back through the error text and a false result.
            auto value = _lib.Asset(rel, *type.assetType(), error, _errors);
            if (!value) return false;
            type.assetSet(field, value, rel);
            return true;
        };
        ctx.loadPrefab = [this, file](const std::string& rel, void* field, const std::string& at,
                                      std::string& error) {
            auto t = _lib.Template(rel, error, _errors);
            if (!t) return false;
            FieldTypeOf<Prefab>()->prefabSet(field, t, rel);
            _templateWrites[field] = {file, at};  // an override writes later, and wins
            return true;
        };
        return ctx;
    }

    // Descends through lists and structs to the prefab values inside them and adds one entry for
    // each that names a template. The place reported is the one recorded when that very field was
    // written; without such a record, the component's own file and path stand in.
    void CollectTemplateFields(void* value, const FieldType& type, const PendingFields& owner,
                               std::vector<TemplateField>& out) const {
        switch (type.kind) {
            case FieldKind::Prefab: {
                const std::string& target = type.prefabPath(value);
                if (target.empty()) return;
                auto at = _templateWrites.find(value);
                if (at != _templateWrites.end())
                    out.push_back({target, at->second.first, at->second.second});
                else
                    out.push_back({target, owner.file, owner.path});
                return;
            }
            case FieldKind::List:
                // Only these element kinds can hold a template somewhere below, so lists of other
                // kinds, such as plain numbers, aren't walked.
                if (type.element->kind == FieldKind::Prefab || type.element->kind == FieldKind::Struct ||
                    type.element->kind == FieldKind::List)
                    for (size_t i = 0, n = type.listSize(value); i < n; ++i)
                        CollectTemplateFields(type.listAt(value, i), *type.element, owner, out);
                return;
            case FieldKind::Struct:
                for (const FieldInfo& f : type.structType()->fields)
                    CollectTemplateFields(f.access(value), *f.type, owner, out);
                return;
            default:
                return;
        }
    }

    GameObject* CreateObject(const Json& obj, Transform* parent, Scene* scene, const std::string& file,
                             const std::string& path) {
        // The name used when the JSON gives none, or gives one that isn't a string; the latter is
        // a fault, but the object is still made.
        std::string name = "GameObject";
        if (auto n = obj.find("name"); n != obj.end()) {
            if (n->is_string())
                name = n->get<std::string>();
            else
                Fault(file, detail::JoinPath(path, "name"),
                      "expected a string, found " + detail::JsonKindName(*n));
        }
        // A parent's scene takes precedence over the scene passed in, which counts only for
        // objects without a parent.
        GameObject* go = GameObject::Create(name, parent ? parent->gameObject()->GetScene() : scene);
        // Parent first: an object under an inactive parent must not wake while it is being built.
        if (parent) go->transform()->SetParent(parent, false);
        ApplyObjectProperties(obj, *go, file, path, false);
        return go;
    }

    /// name/active/tag/layer/position/rotation/scale of an object (for an override, `nameToo`).
    void ApplyObjectProperties(const Json& obj, GameObject& go, const std::string& file,
                               const std::string& path, bool nameToo) {
        // No reference, asset or template hooks are set, as only vectors and a rotation are read
        // with this context.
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
            // The range is tested on the 64-bit value before it is narrowed. 32 is refused, and so
            // is 4294967297, which could pass for layer 1 if it were cut down to 32 bits first.
            if (!l->is_number_integer() || l->get<int64_t>() < 0 || l->get<int64_t>() > 31)
                Fault(file, detail::JoinPath(path, "layer"), "expected a layer number 0..31");
            else
                go.SetLayer(l->get<int>());
        }
        Transform* t = go.transform();
        if (auto p = obj.find("position"); p != obj.end()) {
            // Starts from the object's present value, so on an instance or an override whatever
            // the read leaves untouched keeps what the template gave it. Rotation and scale work
            // alike.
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
            // A single number is accepted too: "scale": 2 goes to Vector3's one-value constructor,
            // and anything else is read as a full vector.
            if (s->is_number())
                v = Vector3(s->get<float>());
            else
                detail::ReadValue(*s, *FieldTypeOf<Vector3>(), &v, detail::JoinPath(path, "scale"), ctx);
            t->SetLocalScale(v);
        }
    }

    // Enters an object or component in the id map under its scoped key, such as "gun/3" for id 3
    // inside the instance "gun". Having no id is fine; such an object just can't be referred to.
    // The slash is refused in ids because it separates the scopes.
    void RegisterId(const Json& obj, Object* target, const std::string& prefix, const std::string& file,
                    const std::string& path) {
        auto id = obj.find("id");
        if (id == obj.end()) return;
        const std::string text = IdText(*id);
        if (text.empty() || text.find('/') != std::string::npos) {
            Fault(file, detail::JoinPath(path, "id"), "expected a whole number or a name without '/'");
            return;
        }
        // The first owner of an id keeps it: emplace leaves the map as it was on a duplicate, so
        // references go on resolving to the earlier object while the later one is reported.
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
        // A bad entry is skipped on its own; the components after it are still built.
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
        // The component is attached and registered now, but its fields stay at their defaults
        // until Finish, because they may refer to objects that come later in the file.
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
        // The stack holds the templates whose roots are being built right now. If A contains B and
        // B contains A again, the second A is found here and refused, which ends a recursion that
        // would otherwise run until the nesting limit.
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
        // From here on faults carry the template's file name and paths that begin at its root, so
        // they point at the file to be edited.
        GameObject* go = BuildObject((*data->document)["root"], parent, scene, innerPrefix, rel, "root");
        // Taken off before the instance's own additions are built, so the same template may appear
        // again among its children or attachments.
        _stack.pop_back();
        if (!go) return nullptr;
        // If the template's root is itself an instance, the inner call has already added its path,
        // so paths are added from the innermost template outwards.
        go->AddTemplatePath(rel);
        // The root gets a second key here: its own id in the template stays in the inner scope,
        // and the instance's id names the same object in the outer one.
        RegisterId(obj, go, prefix, file, path);
        // Applied after the template's root has taken its own values, so the instance's name, tag,
        // position and the rest replace them. The name is included because CreateObject used the
        // template's.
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
                    // Attaching needs no delay: the template's objects are all registered by now.
                    // In an instance "guard", the key "body/hand" is looked up as
                    // "guard/body/hand", so objects of nested instances can be reached as well.
                    auto target = _ids.find(innerPrefix + it.key());
                    // An id that belongs to a component gives null here and is reported like a
                    // missing one, as only an object can take children.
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

    // Applies one instance's overrides, each key being an id inside that instance. A key can lead
    // into nested instances: "sight/3" on the instance "gun" reaches "gun/sight/3". A faulty entry
    // is reported and the others still apply.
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
                // An "active" value set here is queued behind those from the build, and Finish
                // applies that queue only after the overrides, so the override wins.
                ApplyObjectProperties(*it, *go, o.file, path, true);
                for (auto k = it->begin(); k != it->end(); ++k)
                    if (k.key() == "components" || k.key() == "children" ||
                        std::find(kObjectKeys.begin(), kObjectKeys.end(), k.key()) == kObjectKeys.end())
                        Fault(o.file, detail::JoinPath(path, k.key()), "can't be overridden on an object");
                continue;
            }
            // The cast needs no check: RegisterId is given only game objects and components, and
            // game objects were handled above.
            auto* comp = static_cast<Component*>(target->second);
            // Overrides don't name a type, so it is looked up from the component's actual class.
            const TypeInfo* type = TypeRegistry::Instance().Find(typeid(*comp));
            if (!type) continue;
            ReadContext ctx = Context(o.file, o.outerPrefix);
            detail::ReadFields(*it, *type, type->fromComponent(comp), path, ctx, {"enabled"});
            // A later override of the same component replaces this entry, so a link fault is put
            // down to the outermost file that touched it.
            _overriddenAt[comp] = {o.file, path};
            if (auto e = it->find("enabled"); e != it->end() && e->is_boolean())
                comp->SetEnabled(e->get<bool>());
        }
    }

    // Finds the target by its scoped id and assigns it to the field, adapting between object and
    // component where the two differ. On failure it gives false with a message, and the caller
    // reports it at the field's place.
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
            // An object field may name a component's id; it then gets the object which that
            // component sits on.
            if (auto* c = dynamic_cast<Component*>(target)) target = c->gameObject();
            type.refAssign(field, target);
            return true;
        }
        if (auto* go = dynamic_cast<GameObject*>(target)) {
            // A component field may name an object's id. Its components are tried in order and the
            // first one the field's type accepts is taken, so with two that fit, the one listed
            // first wins.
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
    // Keys are full scoped ids. The pointers don't own their objects, and one object can stand
    // under several keys, as an instance's root does.
    std::unordered_map<std::string, Object*> _ids;
    std::vector<PendingFields> _fields;
    std::vector<PendingOverride> _overrides;
    std::vector<PendingActive> _active;
    std::unordered_map<const Component*, std::pair<std::string, std::string>> _overriddenAt;  // file, path
    // Keyed by the address of the prefab field, so a second write to the same field replaces the
    // record of the first.
    std::unordered_map<const void*, std::pair<std::string, std::string>> _templateWrites;     // file, path
    std::vector<std::string> _stack;
    int _depth = 0;
    int _anonymous = 0;
    bool _failed = false;
};

}  // namespace

namespace detail {

std::string NestedTooDeeply() {
    return fmt::format("nested too deeply (more than {} levels of objects and template instances)",
                       ContentLibrary::kMaxNesting);
}

// Builds a list of objects or a single one and returns the roots that could be made, so the result
// can be shorter than the list. All roots share one Builder and the empty prefix: ids must be
// unique across the whole list, and one root may refer to another.
std::vector<GameObject*> BuildAll(ContentLibrary::Impl& lib, const Json& objects, bool isList,
                                  Transform* parent, Scene* scene, const std::string& file,
                                  std::vector<ContentError>* errors, const std::string& rootPath,
                                  std::vector<TemplateField>* templateFields) {
    Builder b(lib, errors);
    std::vector<GameObject*> roots;
    {
        // The batch spans building and Finish and ends with this block, so objects wake with their
        // fields, overrides and active flags in place, and before the roots are returned.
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
        // Has to come after Finish, which fills the fields, and still inside the batch, before
        // woken objects could change them.
        if (templateFields) *templateFields = b.TemplateFields();
        auto fieldErrors = b.TakeFieldErrors();
        // Field faults are added behind the structural ones already reported, so the list doesn't
        // follow the order of the file.
        for (auto& e : fieldErrors) {
            if (errors)
                errors->push_back(std::move(e));
            else
                Log::Error(e.ToString());
        }
    }
    return roots;
}

}  // namespace detail

}  // namespace engine
