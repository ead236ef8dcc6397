#include "game/Frame/StartAndAwakeQueue.h"

#include "engine/core/EventLog.h"
#include "engine/core/Runtime.h"

namespace game {

void StartAndAwakeQueue::Awake() {
    // Collected once: components spawned later take no part in the phases.
    _initializers.clear();
    for (CustomBehaviour* c : engine::Runtime::Get().FindObjectsOfType<CustomBehaviour>(true))
        _initializers.emplace_back(c);
    RunPhase(&CustomBehaviour::EarlyAwake, "EarlyAwake");
    RunPhase(&CustomBehaviour::LateAwake, "LateAwake");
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
