#pragma once
// A named object in a scene: a Transform plus components, an active flag, a layer and a tag.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;
template <class T>
class TypeBuilder;

class GameObject final : public Object {
public:
    ~GameObject() override;

    /// Creates an active object at the origin in the active scene (or in `scene`).
    static GameObject* Create(const std::string& name = "GameObject", Scene* scene = nullptr);

    const std::string& Name() const override { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Transform* transform() const { return _transform; }
    Scene* GetScene() const { return _scene; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    int Layer() const { return _layer; }
    /// Layers are 0..31; anything else is refused with an error line.
    void SetLayer(int layer);
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }

    /// The templates this object is the root of a copy of (a template whose root is an instance of
    /// another names both, outermost last); empty for any other object. Set by the content loader
    /// and kept by copies, so a copy can tell that it is asking for another copy of itself.
    const std::vector<std::string>& TemplatePaths() const { return _templatePaths; }
    void AddTemplatePath(std::string path) { _templatePaths.push_back(std::move(path)); }

    /// Adds a component; Awake and OnEnable run at once when the object is active.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    /// Adds an already built component (used by the content loader).
    Component* AttachComponent(std::unique_ptr<Component> component, bool runLifecycle = true);

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    /// Changes whenever a component is added or removed (for caches of what the object carries).
    uint32_t ComponentsVersion() const { return _componentsVersion; }
    /// Changes whenever any object's components change (one check for a whole cache).
    static uint64_t AnyComponentsVersion() { return s_anyComponentsVersion; }

    template <class T>
    T* GetComponent() const {
        for (const CastHit& h : CastsTo<T>())
            if (!h.object->IsDestroying()) return static_cast<T*>(h.cast);
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const CastHit& h : CastsTo<T>())
            if (!h.object->IsDestroying()) out.push_back(static_cast<T*>(h.cast));
        return out;
    }
    /// Own components first, then the children depth first in hierarchy order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](const GameObject& g) {
            found = g.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitHierarchy(includeInactive, [&](const GameObject& g) {
            for (T* t : g.GetComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    /// Own components first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* g = this; g; g = g->ParentObject())
            if (includeInactive || g->ActiveInHierarchy())
                if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

    GameObject* ParentObject() const;
    /// Child objects in hierarchy order (through the transform).
    size_t ChildCount() const;
    GameObject* ChildObject(size_t index) const;

    /// First active object with this name in the loaded scenes (null when none).
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    /// Marks a root object to survive scene loads (a child marks its root).
    static void DontDestroyOnLoad(GameObject* object);

    /// The object's own fields a live write may reach (the inspector's layer).
    static void Reflect(TypeBuilder<GameObject>& t);

private:
    friend class Runtime;
    friend class Transform;
    friend class Scene;
    explicit GameObject(std::string name);

    // Calls `visit` on this object and its descendants (pre-order) while it returns true.
    template <class F>
    bool VisitHierarchy(bool includeInactive, F&& visit) const;

    // Look-ups by type are answered from a per-type list of the components that are one, made
    // once per change of the component list (a cast per component per look-up showed in profiles).
    struct CastHit {
        const Object* object;  // the component
        void* cast;            // the component as the looked-up type
    };
    struct CastEntry {
        const std::type_info* type;
        uint32_t version;  // _componentsVersion the hits were gathered at
        std::vector<CastHit> hits;
    };
    template <class T>
    const std::vector<CastHit>& CastsTo() const;
    mutable std::vector<CastEntry> _castCache;
    void RefreshActiveInHierarchy();

    std::string _name;
    std::string _tag = "Untagged";
    std::vector<std::string> _templatePaths;
    Scene* _scene = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    uint32_t _componentsVersion = 0;
    static inline uint64_t s_anyComponentsVersion = 0;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
};

}  // namespace engine

namespace engine {
template <class T>
const std::vector<GameObject::CastHit>& GameObject::CastsTo() const {
    const std::type_info& type = typeid(T);
    CastEntry* entry = nullptr;
    for (CastEntry& e : _castCache)
        if (e.type == &type) {
            if (e.version == _componentsVersion) return e.hits;
            entry = &e;
            break;
        }
    if (!entry) entry = &_castCache.emplace_back(CastEntry{&type, 0, {}});
    entry->hits.clear();
    for (const auto& c : _components)
        if (T* t = dynamic_cast<T*>(c.get()))
            entry->hits.push_back(
                {static_cast<const Object*>(t), const_cast<void*>(static_cast<const void*>(t))});
    entry->version = _componentsVersion;
    return entry->hits;
}

template <class F>
bool GameObject::VisitHierarchy(bool includeInactive, F&& visit) const {
    if (!includeInactive && !_activeInHierarchy) return true;
    if (!visit(*this)) return false;
    for (size_t i = 0, n = ChildCount(); i < n; ++i)
        if (!ChildObject(i)->VisitHierarchy(includeInactive, visit)) return false;
    return true;
}
}  // namespace engine
