/*
 * Runs action lists and resolves the action names written in content. One process-wide table maps
 * each name to entries made of a type test and a call. ActionList::Invoke and ActionList::Check
 * both reach it through the same lookup, so they agree on which names a target has. Types must be
 * registered before either is used, since a name not yet in the table counts as unknown.
 */
#include "game/Interface/ActionList.h"

#include <map>

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"

namespace game {

namespace {
struct MethodEntry {
    std::function<bool(const engine::Component*)> accepts;
    std::function<void(engine::Component*)> invoke;
};
std::map<std::string, std::vector<MethodEntry>>& Table() {
    // Built on the first call, so a registration made during the static initialisation of another
    // source file still finds a constructed table.
    static std::map<std::string, std::vector<MethodEntry>> table;
    return table;
}
// The first entry that accepts the target wins, so when a base and a derived type register the
// same name, registration order decides. A null target or an unknown name gives null.
const MethodEntry* Find(const engine::Component* target, const std::string& name) {
    auto it = Table().find(name);
    if (!target || it == Table().end()) return nullptr;
    for (const MethodEntry& e : it->second)
        if (e.accepts(target)) return &e;
    return nullptr;
}
}  // namespace

void ActionCall::Reflect(engine::TypeBuilder<ActionCall>& t) {
    t.Field("target", &ActionCall::target).Field("method", &ActionCall::method);
}

void ActionList::Reflect(engine::TypeBuilder<ActionList>& t) {
    t.Field("calls", &ActionList::_calls);
}

void ActionList::AddCall(engine::Component* target, const std::string& method) {
    ActionCall call;
    call.target.Reset(target);
    call.method = method;
    _calls.push_back(std::move(call));
}

void ActionList::Invoke() const {
    // Copies: an action may replace this very list (a button whose click sets its own actions).
    const std::vector<ActionCall> calls = _calls;
    const std::vector<std::function<void()>> listeners = _listeners;
    // One failing call doesn't stop the rest: a missing target is skipped, and an unknown action
    // is logged before the loop goes on.
    for (const ActionCall& call : calls) {
        engine::Component* target = call.target.Get();
        if (!target) continue;
        if (!ActionMethods::Call(target, call.method))
            engine::Log::Warning("{0} has no action \"{1}\"", target->TypeName(), call.method);
    }
    for (const auto& listener : listeners)
        if (listener) listener();
}

void ActionList::Check(const std::string& field, std::vector<std::string>& faults) const {
    for (size_t i = 0; i < _calls.size(); ++i) {
        const ActionCall& call = _calls[i];
        // Gives the fault the call's place in content: the second call of the field "_actions" is
        // reported as "_actions.calls[1]".
        const std::string where = field + ".calls[" + std::to_string(i) + "]";
        if (!call.target) {
            faults.push_back(where + ": the target is missing");
        } else if (!ActionMethods::Has(call.target.Get(), call.method)) {
            faults.push_back(where + ": " + call.target->TypeName() + " has no action \"" + call.method + "\"");
        }
    }
}

void ActionMethods::Add(const std::string& name, std::function<bool(const engine::Component*)> accepts,
                        std::function<void(engine::Component*)> invoke) {
    // Appends rather than replaces, so several types can share an action name such as "Show".
    Table()[name].push_back({std::move(accepts), std::move(invoke)});
}

bool ActionMethods::Call(engine::Component* target, const std::string& name) {
    const MethodEntry* e = Find(target, name);
    if (!e) return false;
    e->invoke(target);
    return true;
}

bool ActionMethods::Has(const engine::Component* target, const std::string& name) {
    return Find(target, name) != nullptr;
}

}  // namespace game
