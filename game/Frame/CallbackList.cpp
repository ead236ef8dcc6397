/*
 * Keeps one table of component methods that content may call by name, and runs the calls wired in
 * content through it. Validation of a ContentCall and CallbackList::Invoke share the same lookup,
 * so a name is judged by the same rule in both. Methods therefore have to be registered before
 * content is validated or a list is raised.
 */
#include "game/Frame/CallbackList.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

// The function-local static is built on first use, so a registration made during static
// initialisation finds a ready table whatever the order of the source files.
std::vector<CallableMethods::Entry>& CallableMethods::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

void CallableMethods::Add(std::type_index type, const std::string& name,
                          std::function<bool(engine::Component*)> matches,
                          std::function<void(engine::Component*)> call) {
    // Registering the same type and name again replaces the callbacks in place, so the entry keeps
    // its position in the search order and the table gains no duplicate.
    for (Entry& e : Entries())
        if (e.type == type && e.name == name) {
            e.matches = std::move(matches);
            e.call = std::move(call);
            return;
        }
    Entries().push_back({type, name, std::move(matches), std::move(call)});
}

// The first match in registration order wins: if a base and a derived type both register "Open", a
// derived target gets whichever was added first. The result points into the table's vector, so it
// must be used before another Add can move the entries.
const CallableMethods::Entry* CallableMethods::Find(engine::Component* target, const std::string& name) {
    if (!target) return nullptr;
    for (const Entry& e : Entries())
        if (e.name == name && e.matches(target)) return &e;
    return nullptr;
}

bool CallableMethods::Call(engine::Component* target, const std::string& name) {
    const Entry* e = Find(target, name);
    if (!e) return false;
    e->call(target);
    return true;
}

bool CallableMethods::Has(engine::Component* target, const std::string& name) {
    return Find(target, name) != nullptr;
}

std::vector<std::string> CallableMethods::NamesFor(engine::Component* target) {
    std::vector<std::string> names;
    if (!target) return names;
    for (const Entry& e : Entries())
        if (e.matches(target)) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    // unique removes only neighbouring duplicates, so it relies on the sort above. A name
    // registered for both a base and a derived type is then listed once.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void ContentCall::Reflect(engine::TypeBuilder<ContentCall>& t) {
    t.Field("Target", &ContentCall::Target).Field("Method", &ContentCall::Method);
    t.Validate([](const ContentCall& c, std::vector<std::string>& faults) {
        engine::Component* target = c.Target.Get();
        if (!target) {
            faults.push_back(fmt::format("the call of '{0}' has no Target", c.Method));
            return;
        }
        if (CallableMethods::Has(target, c.Method)) return;
        const auto names = CallableMethods::NamesFor(target);
        faults.push_back(fmt::format("{0} has no method '{1}' that content can call ({2})", target->TypeName(),
                                     c.Method,
                                     names.empty() ? std::string("it has none")
                                                   : "it has " + fmt::format("{}", fmt::join(names, ", "))));
    });
}

void CallbackList::Invoke() const {
    for (const ContentCall& c : Calls) {
        engine::Component* target = c.Target.Get();
        if (!target) continue;
        // An unregistered name is logged and the loop goes on, so one bad entry does not block the
        // later calls or the handlers.
        if (!CallableMethods::Call(target, c.Method))
            engine::Log::Error("{0} on '{1}' has no method '{2}' that content can call", target->TypeName(),
                               target->gameObject()->Name(), c.Method);
    }
    // The qualified name reaches the base event's handlers; a plain Invoke() would call this
    // method again without end.
    engine::Event<>::Invoke();
}

}  // namespace game
