#pragma once
// Cloning: Instantiate copies a template or a live object (and a component's object) into the scene.
// Kept apart from the content library so game code that only clones includes this light header.
#include <type_traits>

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

/// Copies a template into the active scene (or under `parent`), references inside it included.
/// A copy asked for while a copy of the same template is still being built (from inside its own
/// Instantiate, or by its Awake, OnEnable or Start) is refused with an error line and null: content
/// whose template fields lead back to their own file would otherwise copy itself without end.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
/// Copies a live object with its children and components; references to objects inside the copied
/// hierarchy point into the copy, others are kept.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

namespace detail {
/// The copy's component at the original's place among its object's components.
Component* MatchingComponentRaw(const Component* original, GameObject* copy);
template <class T>
T* MatchingComponent(const T* original, GameObject* copy) {
    return dynamic_cast<T*>(MatchingComponentRaw(original, copy));
}
}  // namespace detail

/// Copies the object of a component and returns the copy's matching component.
template <class T>
T* Instantiate(const T* component, Transform* parent = nullptr) requires std::is_base_of_v<Component, T> {
    GameObject* copy = Instantiate(component->gameObject(), parent);
    return copy ? detail::MatchingComponent<T>(component, copy) : nullptr;
}
template <class T>
T* Instantiate(const T* component, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr) requires std::is_base_of_v<Component, T> {
    GameObject* copy = Instantiate(component->gameObject(), position, rotation, parent);
    return copy ? detail::MatchingComponent<T>(component, copy) : nullptr;
}

}  // namespace engine
