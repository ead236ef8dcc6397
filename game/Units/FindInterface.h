#pragma once
// Look-ups of components by an interface they implement (the engine's look-ups take component types).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

/// The first live component of `object` that implements `I`, or null.
template <class I>
I* FindInterface(const engine::GameObject* object) {
    if (!object) return nullptr;
    for (const auto& c : object->Components())
        if (!c->IsDestroying())
            if (I* i = dynamic_cast<I*>(c.get())) return i;
    return nullptr;
}

/// Every live component implementing `I` on `object` and its descendants, in hierarchy order.
template <class I>
std::vector<I*> FindInterfacesInChildren(const engine::GameObject* object, bool includeInactive = true) {
    std::vector<I*> out;
    if (!object) return out;
    for (engine::Component* c : object->GetComponentsInChildren<engine::Component>(includeInactive))
        if (I* i = dynamic_cast<I*>(c)) out.push_back(i);
    return out;
}

/// The first component implementing `I` on `object` or one of its parents, or null.
template <class I>
I* FindInterfaceInParent(const engine::GameObject* object) {
    for (const engine::GameObject* g = object; g; g = g->ParentObject())
        if (I* i = FindInterface<I>(g)) return i;
    return nullptr;
}

}  // namespace game
