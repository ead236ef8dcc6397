#pragma once
// Finds and calls pointer handlers on objects (used by the event system; scripts may forward events).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

class ExecuteEvents {
public:
    /// Calls `fn` on every enabled handler `I` on `go`; returns whether there was one.
    template <class I, class F>
    static bool Execute(GameObject* go, F&& fn) {
        if (!IsAlive(go) || !go->ActiveInHierarchy()) return false;
        bool any = false;
        // A handler may add or remove components: walk a snapshot.
        std::vector<Component*> snapshot;
        for (const auto& c : go->Components())
            snapshot.push_back(c.get());
        for (Component* c : snapshot) {
            if (!IsAlive(c) || c->IsDestroying() || !c->Enabled()) continue;
            if (auto* h = dynamic_cast<I*>(c)) {
                fn(*h);
                any = true;
            }
        }
        return any;
    }
    /// The object itself or its first parent that has a handler `I`.
    template <class I>
    static GameObject* GetEventHandler(GameObject* go) {
        for (GameObject* g = go; g; g = g->ParentObject())
            if (HasHandler<I>(g)) return g;
        return nullptr;
    }
    /// Executes on the first object up the parents that handles `I`; returns it (or null).
    template <class I, class F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
        GameObject* target = GetEventHandler<I>(go);
        if (target) Execute<I>(target, fn);
        return target;
    }
    template <class I>
    static bool HasHandler(GameObject* go) {
        if (!IsAlive(go) || !go->ActiveInHierarchy()) return false;
        for (const auto& c : go->Components())
            if (!c->IsDestroying() && c->Enabled() && dynamic_cast<I*>(c.get())) return true;
        return false;
    }
};

}  // namespace engine
