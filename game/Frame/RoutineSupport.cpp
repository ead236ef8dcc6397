/*
 * Runs coroutines on one active host component and keeps their handles in a map keyed by owner
 * address. The static calls reach the host through _instance, which Awake claims and OnDestroy or
 * StopAll gives up. With no active host, starting a routine drops it and stopping does nothing.
 */
#include "game/Frame/RoutineSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace game {

engine::Ref<RoutineSupport> RoutineSupport::_instance;
bool RoutineSupport::_isDestroyed = true;
const engine::Scene* RoutineSupport::_stoppedScene = nullptr;
int RoutineSupport::_stoppedAtLoad = -1;

void RoutineSupport::Awake() {
    if (_instance) return;  // another host is active: this one stays passive
    _instance.Reset(this);
    _isDestroyed = false;
    _stoppedScene = nullptr;
}

void RoutineSupport::OnDestroy() {
    StopEverything();
    // The host went away with its scene: the next scene's host takes over.
    if (_instance.Get() == this) {
        _instance.Reset();
        _isDestroyed = true;
    }
}

void RoutineSupport::StartSupportRoutine(const void* owner, const std::string& ownerText,
                                         engine::Routine routine) {
    RoutineSupport* host = _instance.Get();
    if (_isDestroyed || !host) {
        // An error is logged only while the scene and load count still match those StopAll
        // recorded. The count tells a reloaded scene from the stopped one.
        engine::Runtime* rt = engine::Runtime::Current();
        if (_stoppedScene && rt && rt->ActiveScene() == _stoppedScene &&
            rt->SceneLoadCount() == _stoppedAtLoad)
            engine::Log::Error("{} tries to start a routine after the routine support was stopped",
                               ownerText);
        return;
    }
    if (host->_isStopped) {
        engine::Log::Error("{} tries to start a routine after the routine support was stopped", ownerText);
        return;
    }
    if (auto it = host->ObjectsForHelp.find(owner); it != host->ObjectsForHelp.end()) {
        host->StopCoroutine(it->second);
        host->ObjectsForHelp.erase(it);
    }
    engine::RoutineHandle handle = host->StartCoroutine(std::move(routine));
    // A routine that has already finished on return is not stored.
    if (handle.IsRunning()) host->ObjectsForHelp[owner] = handle;
}

void RoutineSupport::StopSupportRoutine(const void* owner) {
    RoutineSupport* host = _instance.Get();
    if (_isDestroyed || !host) return;
    if (auto it = host->ObjectsForHelp.find(owner); it != host->ObjectsForHelp.end()) {
        host->StopCoroutine(it->second);
        host->ObjectsForHelp.erase(it);
    }
}

bool RoutineSupport::IsRunning(const void* owner) {
    RoutineSupport* host = _instance.Get();
    if (_isDestroyed || !host) return false;
    auto it = host->ObjectsForHelp.find(owner);
    // Finished routines stay in the map until the owner's next start or stop, so finding an entry
    // is not enough and the handle is asked too.
    return it != host->ObjectsForHelp.end() && it->second.IsRunning();
}

void RoutineSupport::StopAll() {
    RoutineSupport* host = _instance.Get();
    if (_isDestroyed || !host) return;
    host->_isStopped = true;
    host->StopEverything();
    if (engine::Runtime* rt = engine::Runtime::Current()) {
        // Read while the host still exists, for the late-start check in StartSupportRoutine.
        _stoppedScene = host->gameObject()->GetScene();
        _stoppedAtLoad = rt->SceneLoadCount();
    }
    engine::Object::Destroy(host->gameObject());
    // The host is given up at once, without waiting for its OnDestroy. When that runs, _instance
    // no longer points to it, so a new host that has claimed the place is left untouched.
    _isDestroyed = true;
    _instance.Reset();
}

void RoutineSupport::StopEverything() {
    for (auto& [owner, handle] : ObjectsForHelp)
        StopCoroutine(handle);
    ObjectsForHelp.clear();
}

}  // namespace game
