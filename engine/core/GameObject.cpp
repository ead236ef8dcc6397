// Creating objects into a scene, attaching components, the active flag passed down the hierarchy (on a copy
// of the children, as callbacks may re-parent), layers kept to 0..31 and announced to colliders, and the
// look-ups by name and tag.
#include "engine/core/GameObject.h"

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject::GameObject(std::string name) : _name(std::move(name)) {}
GameObject::~GameObject() = default;

// The scene is settled by fallback: the caller's, else the active one, else a new one named
// "Scene", so creation works before any scene exists.
GameObject* GameObject::Create(const std::string& name, Scene* scene) {
    Runtime& rt = Runtime::Get();
    if (!scene) scene = rt.ActiveScene();
    if (!scene) scene = &rt.CreateScene("Scene");
    std::unique_ptr<GameObject> owned(new GameObject(name));
    // The raw pointer stays good after the move below, because the scene takes over the same heap
    // object and owns it from then on.
    GameObject* go = owned.get();
    go->_scene = scene;
    scene->_objects.push_back(std::move(owned));
    // The Transform is attached without its lifecycle. Other methods dereference _transform
    // unchecked, so it must be set before the object is handed out.
    go->_transform = static_cast<Transform*>(go->AttachComponent(std::make_unique<Transform>(), false));
    return go;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, bool runLifecycle) {
    Component* c = component.get();
    // The owner link, the list entry and the version bumps all come before registration, so a hook
    // run from there can already use its object and GetComponent finds the new component instead
    // of a stale cached list.
    c->_gameObject = this;
    _components.push_back(std::move(component));
    ++_componentsVersion;
    ++s_anyComponentsVersion;
    Runtime::Get().RegisterComponent(c, runLifecycle);
    return c;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

// An object is active when its own flag is set and its parent is active. With an active parent P
// and a child C whose own flag is off, switching P off leaves C at false, so the walk returns at C
// and skips everything below it.
void GameObject::RefreshActiveInHierarchy() {
    Transform* parent = _transform->Parent();
    const bool now = _activeSelf && (!parent || parent->gameObject()->ActiveInHierarchy());
    if (now == _activeInHierarchy) return;
    // Stored before the callbacks and the children run, since both read this flag to learn the new
    // state.
    _activeInHierarchy = now;
    if (IsAlive(this)) Runtime::Get().OnActiveInHierarchyChanged(*this, now);
    // Callbacks may re-parent: walk a copy.
    auto children = _transform->Children();
    // A callback for an earlier child may have destroyed a later one in the copy, hence the check
    // on each.
    for (Transform* child : children)
        if (IsAlive(child)) child->gameObject()->RefreshActiveInHierarchy();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer {0} for '{1}' is outside 0..31", layer, _name);
        return;
    }
    if (_layer == layer) return;
    _layer = layer;
    // Indexing with a fresh size each turn tolerates a hook that adds a component, which could
    // invalidate iterators.
    for (size_t i = 0; i < _components.size(); ++i)
        _components[i]->OnLayerChanged();
}

void GameObject::Reflect(TypeBuilder<GameObject>& t) {
    // A layer written in place is announced as SetLayer announces it: colliders and bodies are
    // filtered again.
    t.Field("layer", &GameObject::_layer)
        .OnWrite([](GameObject& go) {
            for (size_t i = 0; i < go._components.size(); ++i)
                go._components[i]->OnLayerChanged();
        })
        .Validate([](const GameObject& go, std::vector<std::string>& faults) {
            if (go._layer < 0 || go._layer > 31) faults.push_back("layer must be within 0..31");
        });
}

GameObject* GameObject::ParentObject() const {
    Transform* p = _transform->Parent();
    return p ? p->gameObject() : nullptr;
}

size_t GameObject::ChildCount() const {
    return _transform->Children().size();
}
// The index is not checked and must be below ChildCount().
GameObject* GameObject::ChildObject(size_t index) const {
    return _transform->Children()[index]->gameObject();
}

// Linear scan in scene order, then object order; with duplicate names the first match wins.
GameObject* GameObject::Find(const std::string& name) {
    for (Scene* s : Runtime::Get().Scenes())
        for (const auto& go : s->Objects())
            if (go->ActiveInHierarchy() && !go->IsDestroying() && go->Name() == name) return go.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (Scene* s : Runtime::Get().Scenes())
        for (const auto& go : s->Objects())
            if (go->ActiveInHierarchy() && !go->IsDestroying() && go->Tag() == tag) return go.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (Scene* s : Runtime::Get().Scenes())
        for (const auto& go : s->Objects())
            if (go->ActiveInHierarchy() && !go->IsDestroying() && go->Tag() == tag) out.push_back(go.get());
    return out;
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!IsAlive(object)) return;
    Runtime& rt = Runtime::Get();
    // Climbs to the top, so marking a grandchild moves its root; a root already in the survivor
    // scene stays put.
    GameObject* root = object->transform()->Root()->gameObject();
    if (root->GetScene() != &rt.SurvivorScene()) rt.MoveToScene(*root, rt.SurvivorScene());
}

}  // namespace engine
