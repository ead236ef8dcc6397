// The component base: default Update, FixedUpdate and LateUpdate mark their hook as missing so the runtime
// stops calling them, enabling tells the runtime, and routines start only on an active object.
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeNames.h"

namespace engine {

Component::~Component() = default;

uint64_t Component::s_missingHooksFound = 0;

// Reached only through a type that does not override the hook: the runtime leaves it out from now on.
void Component::Update() {
    // The OR keeps bits set by the other hooks. An override that called this would mark its own
    // component as lacking the hook.
    _missingHooks |= Runtime::HookUpdate;
    ++s_missingHooksFound;
}
void Component::FixedUpdate() {
    _missingHooks |= Runtime::HookFixedUpdate;
    ++s_missingHooksFound;
}
void Component::LateUpdate() {
    _missingHooks |= Runtime::HookLateUpdate;
    ++s_missingHooksFound;
}

// Needs an attached object: _gameObject is not checked here, unlike in IsActiveAndEnabled.
const std::string& Component::Name() const {
    return _gameObject->Name();
}
const std::string& Component::Tag() const {
    return _gameObject->Tag();
}
bool Component::CompareTag(const std::string& tag) const {
    return _gameObject->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The flag is already updated when the runtime hears of it. Without a current runtime only the
    // flag changes.
    if (Runtime* rt = Runtime::Current()) rt->OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->ActiveInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!IsAlive(this) || !_gameObject->ActiveInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '{0}' is inactive!", Name());
        return {};
    }
    // Passing this as owner is what lets StopAllCoroutines find the routine later.
    return Runtime::Get().Routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (handle.Valid()) Runtime::Get().Routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    Runtime::Get().Routines().StopAll(this);
}

std::string Component::TypeName() const {
    // typeid of *this gives the most derived type, not Component.
    return TypeNames::Of(typeid(*this));
}

}  // namespace engine
