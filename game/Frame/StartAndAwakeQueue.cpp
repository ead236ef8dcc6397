#include "game/Frame/StartAndAwakeQueue.h"

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace game {

void StartAndAwakeQueue::Awake() {
    // Collected once: components spawned later take no part in the phases.
    _initializers.clear();
    // Another queue alive (level systems placed twice) keeps the components it collected: brought up
    // by both, each would load and save its records once per queue.
    bool shared = false;
    for (CustomBehaviour* c : engine::Runtime::Get().FindObjectsOfType<CustomBehaviour>(true)) {
        if (!Claimed().insert(c->InstanceId()).second) {
            shared = true;
            continue;
        }
        _initializers.emplace_back(c);
        _claimed.push_back(c->InstanceId());
    }
    if (shared)
        engine::Log::Error(
            "More than one StartAndAwakeQueue in the scene; this one brings up only the components "
            "the other has not");
    RunPhase(&CustomBehaviour::EarlyAwake, "EarlyAwake");
    RunPhase(&CustomBehaviour::LateAwake, "LateAwake");
}

void StartAndAwakeQueue::OnDestroy() {
    for (uint64_t id : _claimed)
        Claimed().erase(id);
    _claimed.clear();
}

std::unordered_set<uint64_t>& StartAndAwakeQueue::Claimed() {
    static std::unordered_set<uint64_t> claimed;
    return claimed;
}

void StartAndAwakeQueue::Start() {
    RunPhase(&CustomBehaviour::EarlyStart, "EarlyStart");
    RunPhase(&CustomBehaviour::LateStart, "LateStart");
    RunPhase(&CustomBehaviour::AfterLateStart, "AfterLateStart");
    StartCoroutine(WaitGameStart());
}

engine::Routine StartAndAwakeQueue::WaitGameStart() {
    co_await engine::WaitForSeconds(GameStartDelay);
    RunPhase(&CustomBehaviour::OnGameStart, "OnGameStart");
    RunPhase(&CustomBehaviour::AfterGameStart, "AfterGameStart");
}

void StartAndAwakeQueue::RunPhase(Phase phase, const char* name) {
    engine::EventLog::Record("Phase",
                             {{"phase", name}, {"components", static_cast<int>(_initializers.size())}});
    for (const auto& ref : _initializers) {
        CustomBehaviour* c = ref.Get();
        if (!c) continue;  // destroyed since the collection
        // Each phase is part of bringing the component's object up: a copy of its own template asked
        // for here is refused, as from its Awake.
        auto run = [&] { engine::Runtime::Get().RunAsStartUp(c, name, [&] { (c->*phase)(); }); };
        if (_debug) {
            run();
            continue;
        }
        try {
            run();
        } catch (...) {
            // Without _debug a failing component must not hold up the others; the failure is dropped.
        }
    }
}

}  // namespace game
