#pragma once
// Base of every component. The runtime calls the lifecycle hooks; game code overrides them.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& Name() const override;
    const std::string& Tag() const;
    bool CompareTag(const std::string& tag) const;

    bool Enabled() const { return _enabled; }
    /// Enables or disables the component (OnEnable / OnDisable when its object is active).
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    /// Starts `routine` and runs it up to its first wait. Fails (with an error line) on an inactive object.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    /// Name of the registered type (or the C++ type name when unregistered).
    std::string TypeName() const;

protected:
    Component() = default;

    // Lifecycle hooks, called by the runtime. The base Update, FixedUpdate and LateUpdate only
    // note that the type has none, so the runtime stops calling them: an override does not call them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    // Contact hooks, called by the physics world after a step. Public so the physics layer,
    // which is not a friend, can deliver them.
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    /// Whether contact events are worth sending to this component. The engine's physics parts say
    /// no, so contacts between objects that carry nothing else cost no gathering or sorting at all.
    virtual bool ReceivesContacts() const { return true; }
    /// Engine hook: the object's layer changed (colliders re-filter themselves).
    virtual void OnLayerChanged() {}
    /// Engine hook: the object's parent changed.
    virtual void OnTransformParentChanged() {}

private:
    friend class Runtime;
    friend class GameObject;
    GameObject* _gameObject = nullptr;
    int _updateIndex = -1;  // slot in the runtime's update list
    bool _enabled = true;
    bool _awake = false;
    bool _started = false;
    bool _enabledCalled = false;          // OnEnable delivered and not yet matched by OnDisable
    unsigned char _missingHooks = 0;      // per-frame hooks found to be the base's (bits of Runtime::Hook)
    static uint64_t s_missingHooksFound;  // rises whenever a component's _missingHooks grows
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
inline Transform* Component::transform() const {
    return _gameObject->transform();
}
template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return _gameObject->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}
}  // namespace engine
