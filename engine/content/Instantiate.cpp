// Cloning: a template built afresh into the scene, or a live object copied with its children and
// components, references into the copied hierarchy pointed at the copy.
#include "engine/content/Instantiate.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "engine/content/ContentLibraryImpl.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Makes copies at run time along two paths that end in the same pose step. A template is built
// afresh from its JSON root by detail::BuildAll, behind a check that refuses a copy asked for
// while one of the same template is still being made. A live object takes two passes: the
// hierarchy and its components are created first and recorded in a map from original to copy, then
// the fields are copied and their references looked up in that map. Both paths work inside a
// Runtime::AwakeBatch, so Awake meets a finished copy.
void PlaceRoot(GameObject* go, const Vector3* position, const Quaternion* rotation) {
    if (position) go->transform()->SetPosition(*position);
    if (rotation) go->transform()->SetRotation(*rotation);
}

// The templates whose Instantiate is under way, innermost last (their copies' Awake and OnEnable
// run inside it).
std::vector<std::string> g_instantiating;

/// Whether a copy of `path` is still being built further up: by an Instantiate under way, or as the
/// copy (or a part of one) whose Awake, OnEnable or Start is asking now. Each copy made for such a
/// request would ask again, without end. Later on (Update, a hit) a copy may make its own kind.
bool CopyUnderConstruction(const std::string& path, std::string& who) {
    // The whole stack is searched, not just its last entry, so a loop through several templates (A
    // asks for B, B asks for A) is caught as well.
    if (std::find(g_instantiating.begin(), g_instantiating.end(), path) != g_instantiating.end()) {
        who = "its own copy being built";
        return true;
    }
    // Start can run after Instantiate has returned and its path has left g_instantiating, so the
    // running callback is examined too.
    const Runtime::RunningCallback& running = Runtime::Get().Running();
    if (!running.component || !running.name ||
        (std::strcmp(running.name, "Awake") != 0 && std::strcmp(running.name, "OnEnable") != 0 &&
         std::strcmp(running.name, "Start") != 0))
        return false;
    // Walks from the asking component's object up to the top of its hierarchy, because the
    // template path may be recorded on an ancestor: a script on a child of the copy counts as part
    // of it.
    for (const Transform* t = running.component->transform(); t; t = t->Parent()) {
        const auto& paths = t->gameObject()->TemplatePaths();
        if (std::find(paths.begin(), paths.end(), path) != paths.end()) {
            who = fmt::format("{}.{} on \"{}\", part of a copy of it", running.component->TypeName(),
                              running.name, running.component->gameObject()->Name());
            return true;
        }
    }
    return false;
}

// Builds a template's root object under the parent, or in the active scene without one. Returns
// null for an empty prefab, a refused copy or a build that gives no root. A null position or
// rotation leaves that part of the pose as the template has it.
GameObject* InstantiatePrefab(const Prefab& prefab, const Vector3* position, const Quaternion* rotation,
                              Transform* parent) {
    if (!prefab) {
        Log::Error("Instantiate: the template is missing");
        return nullptr;
    }
    const auto& data = prefab.Data();
    if (std::string who; CopyUnderConstruction(data->path, who)) {
        Log::Error(
            "Instantiate: refused a copy of \"{}\" asked for by {}: the template's fields lead back "
            "to itself (see check-content)",
            data->path, who);
        return nullptr;
    }
    Runtime& rt = Runtime::Get();
    Scene* scene = parent ? parent->gameObject()->GetScene() : rt.ActiveScene();
    GameObject* root = nullptr;
    g_instantiating.push_back(data->path);
    {
        Runtime::AwakeBatch batch;  // Awake runs once the whole copy has its fields
        // With no error list, the builder writes its faults to the log. The template holds one
        // root object rather than a list, hence the false.
        auto roots = detail::BuildAll(*data->library, (*data->document)["root"], false, parent, scene,
                                      data->path, nullptr, "root");
        if (!roots.empty()) {
            root = roots.front();
            // This mark is what CopyUnderConstruction finds when a component of the copy asks for
            // another one later, for example from Start.
            root->AddTemplatePath(data->path);
            root->SetName(root->Name() + "(Clone)");
            PlaceRoot(root, position, rotation);
        }
    }
    // Popped only after the batch's scope has closed: Awake runs as the batch ends, and a request
    // made there for the same template must still find the path on the stack.
    g_instantiating.pop_back();
    return root;
}

using CloneMap = std::unordered_map<const Object*, Object*>;

/// Points references to objects of the copied hierarchy at their copies (nested structs and lists too).
void RemapRefs(void* value, const FieldType& type, const CloneMap& map) {
    switch (type.kind) {
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            // A target missing from the map lies outside the copied hierarchy, so the copy goes on
            // pointing at the same object as the original.
            Object* target = type.refGet(value);
            if (!target) return;
            if (auto it = map.find(target); it != map.end()) type.refAssign(value, it->second);
            return;
        }
        // Only element kinds that can hold a reference are walked; a list of numbers or strings is
        // left after this one test.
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

// One component pair noted by CloneTree, so that CloneObject can copy the fields once every object
// and component of the copy exists.
struct ClonedComponent {
    const TypeInfo* type;
    const Component* original;
    Component* copy;
};

// First pass of a live copy: creates the objects and components depth first and fills the map, but
// copies no registered fields, since a field may refer to something further along that has no copy
// yet. Objects that should be inactive are only collected, for the caller to switch off.
GameObject* CloneTree(const GameObject& src, Transform* parent, Scene* scene, CloneMap& map,
                      std::vector<ClonedComponent>& components, std::vector<GameObject*>& inactive) {
    GameObject* go = GameObject::Create(src.Name(), parent ? parent->gameObject()->GetScene() : scene);
    if (parent) go->transform()->SetParent(parent, false);
    go->SetLayer(src.Layer());
    go->SetTag(src.Tag());
    // A copy of a template's copy keeps its marks, so the check against endless copying recognises
    // it too.
    for (const std::string& path : src.TemplatePaths())
        go->AddTemplatePath(path);
    const Transform* st = src.transform();
    go->transform()->SetLocalPosition(st->LocalPosition());
    go->transform()->SetLocalRotation(st->LocalRotation());
    go->transform()->SetLocalScale(st->LocalScale());
    map[&src] = go;
    map[st] = go->transform();
    for (const auto& c : src.Components()) {
        // The new object already has its own transform, which was mapped above, so attaching
        // another one would be wrong. Components on their way out aren't copied.
        if (c.get() == st || c->IsDestroying()) continue;
        // Looked up by the component's dynamic type, so a derived component is created as itself
        // and not as its base.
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
    // Children have been visited by now, so they come before their parent in this list.
    if (!src.ActiveSelf()) inactive.push_back(go);
    return go;
}

// Copies a live object in the order the steps depend on: create everything, copy and remap fields,
// switch off inactive objects, then name and place the root. Returns null when the original is no
// longer alive.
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
            // The accessors want a mutable component; the original is only read through this
            // pointer.
            void* src = c.type->fromComponent(const_cast<Component*>(c.original));
            for (const FieldInfo& f : c.type->fields) {
                void* d = f.access(dst);
                // The plain copy still refers to the original's objects. The remap that follows
                // must work on the destination, after the copy, or it would be overwritten.
                f.type->copy(d, f.access(src));
                RemapRefs(d, *f.type, map);
            }
        }
        for (GameObject* go : inactive)
            go->SetActive(false);
        // The suffix is added each time, so copying "Ball(Clone)" gives "Ball(Clone)(Clone)".
        root->SetName(original->Name() + "(Clone)");
        // CloneTree carried over local values, which mean something else once the original's
        // parent is gone. An original at local (1, 0, 0) under an unrotated, unscaled parent at
        // (5, 0, 0) would land at (1, 0, 0); this puts the copy at (6, 0, 0).
        if (!parent) {
            // A copy made without a parent lands where the original is, in world space.
            root->transform()->SetPositionAndRotation(original->transform()->Position(),
                                                      original->transform()->Rotation());
        }
        // Comes last so that a position or rotation given by the caller wins over the copied one.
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
// Finds the counterpart by counting: if the original is the third component of its exact type, nth
// is 2 and the third one of that type in the copy is returned. Gives null when the copy has too
// few.
Component* MatchingComponentRaw(const Component* original, GameObject* copy) {
    const GameObject* go = original->gameObject();
    const auto& src = go->Components();
    // Skipped (unregistered) components shift places, so match by type and order of that type.
    size_t nth = 0;
    for (const auto& c : src) {
        if (c.get() == original) break;
        if (typeid(*c) == typeid(*original)) ++nth;
    }
    // The type test comes first in the condition, so nth drops only on components of the right
    // type.
    for (const auto& c : copy->Components())
        if (typeid(*c) == typeid(*original) && nth-- == 0) return c.get();
    return nullptr;
}
}  // namespace detail

}  // namespace engine
