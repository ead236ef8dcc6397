#pragma once
// Calls wired in content: a list of (component, method name) pairs raised together with the handlers
// game code subscribes. Only methods registered with CallableMethods can be named, so a content file
// can reach exactly the calls meant for it, and check-content can tell a misspelt one.
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/content/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

/// The methods without arguments that content may call, by type and name.
class CallableMethods {
public:
    /// Makes `T::method` callable from content as `name` (on a T or anything derived from it).
    template <class T>
    static void Register(const std::string& name, void (T::*method)()) {
        Add(typeid(T), name, [](engine::Component* c) { return dynamic_cast<T*>(c) != nullptr; },
            [method](engine::Component* c) { (dynamic_cast<T*>(c)->*method)(); });
    }
    /// Calls `name` on `target`; false when no such method is registered for its type.
    static bool Call(engine::Component* target, const std::string& name);
    /// Whether `name` can be called on `target`.
    static bool Has(engine::Component* target, const std::string& name);
    /// The names callable on `target`, sorted, for messages.
    static std::vector<std::string> NamesFor(engine::Component* target);

private:
    struct Entry {
        std::type_index type;
        std::string name;
        std::function<bool(engine::Component*)> matches;
        std::function<void(engine::Component*)> call;
    };
    static void Add(std::type_index type, const std::string& name, std::function<bool(engine::Component*)> matches,
                    std::function<void(engine::Component*)> call);
    static const Entry* Find(engine::Component* target, const std::string& name);
    static std::vector<Entry>& Entries();
};

/// One call wired in content.
struct ContentCall {
    /// The component called; a call without one is reported by check-content and skipped in play.
    engine::Ref<engine::Component> Target;
    /// The registered name of the method.
    std::string Method;

    static void Reflect(engine::TypeBuilder<ContentCall>& t);
};

/// An event without arguments whose content calls run first, in their order, then the handlers.
class CallbackList : public engine::Event<> {
public:
    std::vector<ContentCall> Calls;

    bool Empty() const { return Calls.empty() && engine::Event<>::Empty(); }
    void Invoke() const;

    static void Reflect(engine::TypeBuilder<CallbackList>& t) { t.Field("Calls", &CallbackList::Calls); }
};

}  // namespace game
