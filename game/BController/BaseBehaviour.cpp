#include "game/BController/BaseBehaviour.h"

#include "engine/content/Reflection.h"
#include "engine/core/Runtime.h"
#include "game/BController/BehaviourController.h"

namespace game {

void BaseBehaviour::UpdateState() {
    if (!_isActive) return;
    auto& list = Connections.Connections;
    // Taking a connection runs other code (hooks, OutEvent) that may edit this list, so the count is
    // read again before each step and nothing of an element is held across those calls.
    for (size_t index = 0; index < list.size(); ++index) {
        if (!list[index].Check()) continue;
        const BehaviourConnection& c = list[index];
        BaseBehaviour* target = c.InputBehaviour.Get();
        const bool activateNext = c.ActivateNext;
        const bool deactivateOnExit = c.DeactivateOnExit;
        const bool stopCheck = c.StopCheck;
        const ActionList outEvent = c.OutEvent;
        if (target) {
            if (activateNext)
                target->Activate();
            else
                target->Deactivate();
        }
        if (!outEvent.Empty()) outEvent.Invoke();
        if (deactivateOnExit) Deactivate();
        if (stopCheck) return;
    }
}

void BaseBehaviour::Activate() {
    if (!_isActive) {
        _isActive = true;
        // Started only on the change from inactive to active, so activating twice in a row queues
        // one evaluation, though the hooks below run both times.
        StartCoroutine(CorUpdateState());
    }
    OnEnter();
    OnActivate();
}

void BaseBehaviour::Deactivate() {
    _isActive = false;
    OnExit();
    OnDeactivate();
}

engine::Routine BaseBehaviour::CorUpdateState() {
    co_await engine::WaitForEndOfFrame();
    // The node may have been deactivated during the wait; the active test in
    // BaseBehaviour::UpdateState then makes this a no-op.
    UpdateState();
}

void BaseBehaviour::SetController(BehaviourController* controller) {
    _behaviourController.Reset(controller);
    for (BehaviourConnection& c : Connections.Connections)
        c.SetController(controller);
}

BehaviourController* BaseBehaviour::Controller() const {
    return _behaviourController.Get();
}

void BaseBehaviour::AddConnection(BehaviourConnection connection) {
    // Bind before appending, so a condition on a parameter the graph lacks leaves the list unchanged.
    if (BehaviourController* c = _behaviourController.Get()) connection.SetController(c);
    Connections.Add(std::move(connection));
    // Evaluates the whole list, not just the new connection, so earlier ones may be taken again.
    if (_isActive && engine::Runtime::Current()) UpdateState();
}

void BaseBehaviour::RemoveConnection(const BehaviourConnection& connection) {
    Connections.Remove(connection);
}

void BaseBehaviour::CreateConnections() {
    Connections = BehaviourControllerConnections();
}

void BaseBehaviour::Update() {
    if (_isActive) ControllerUpdate();
}

void BaseBehaviour::FixedUpdate() {
    if (_isActive) ControllerFixedUpdate();
}

void BaseBehaviour::OnEnable() {
    // Fills only an empty name, so one set beforehand is kept.
    if (BehaviorName.empty()) BehaviorName = TypeName();
}

void BaseBehaviour::Reflect(engine::TypeBuilder<BaseBehaviour>& t) {
    t.Field("Connections", &BaseBehaviour::Connections).Field("BehaviorName", &BaseBehaviour::BehaviorName);
    // A transition's calls name components anywhere in the file, so they are checked once all are in.
    t.ValidateLinks([](const BaseBehaviour& b, std::vector<std::string>& faults) {
        const auto& list = b.Connections.Connections;
        for (size_t i = 0; i < list.size(); ++i)
            list[i].OutEvent.Check("Connections.Connections[" + std::to_string(i) + "].OutEvent", faults);
    });
}

}  // namespace game
