#pragma once
// What a button click or a panel's show and hide do: calls written in content (a component and the
// name of one of its registered actions) plus listeners added by code. Content names only actions a
// type has registered, so a typo is a content fault, not a silent no-op.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

/// One call written in content: `{"target": {"ref": COMPONENT_ID}, "method": "Show"}`.
struct ActionCall {
    engine::Ref<engine::Component> target;
    std::string method;
    static void Reflect(engine::TypeBuilder<ActionCall>& t);
};

class ActionList {
public:
    /// Runs the content calls, then the code listeners, in order. Calls whose target is gone are skipped.
    void Invoke() const;
    void AddListener(std::function<void()> listener) { _listeners.push_back(std::move(listener)); }
    /// Drops both the content calls and the code listeners.
    void Clear() {
        _calls.clear();
        _listeners.clear();
    }
    bool Empty() const { return _calls.empty() && _listeners.empty(); }
    size_t Count() const { return _calls.size() + _listeners.size(); }
    const std::vector<ActionCall>& Calls() const { return _calls; }
    void AddCall(engine::Component* target, const std::string& method);

    /// Adds one fault per call whose target is missing or has no action of that name.
    void Check(const std::string& field, std::vector<std::string>& faults) const;

    static void Reflect(engine::TypeBuilder<ActionList>& t);

private:
    std::vector<ActionCall> _calls;
    std::vector<std::function<void()>> _listeners;
};

/// The actions content may name, by type: registered once with the component types.
class ActionMethods {
public:
    template <class T>
    static void Register(const std::string& name, void (T::*method)()) {
        Add(name, [](const engine::Component* c) { return dynamic_cast<const T*>(c) != nullptr; },
            [method](engine::Component* c) { (static_cast<T*>(c)->*method)(); });
    }
    /// Calls `name` on `target`; false when the target's type has no such action.
    static bool Call(engine::Component* target, const std::string& name);
    /// Whether `target`'s type has the action (without calling it).
    static bool Has(const engine::Component* target, const std::string& name);

private:
    static void Add(const std::string& name, std::function<bool(const engine::Component*)> accepts,
                    std::function<void(engine::Component*)> invoke);
};

}  // namespace game
