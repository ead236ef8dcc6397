#pragma once
// A node of the behaviour graph: a component on the unit with outgoing connections. Active nodes get
// per-frame and per-physics-step work and have their connections evaluated by the controller.
//
// Game nodes (units, enemy behaviours, trap behaviours) derive from it and override the hooks:
//   class StunController : public BaseBehaviour {
//       void OnEnter() override { ... }          // the graph moved into this node
//       void ControllerUpdate() override { ... } // every frame while active
//   };
// A derived class that overrides Update, FixedUpdate or OnEnable calls the base version.
#include <string>

#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/BController/BehaviourControllerConnections.h"

namespace game {

class BehaviourController;

class BaseBehaviour : public engine::Component {
public:
    /// Evaluates this node's connections in order (when active); taking one activates or deactivates
    /// its target, raises its OutEvent and may deactivate this node and stop the evaluation.
    virtual void UpdateState();
    /// Per-frame work while active.
    virtual void ControllerUpdate() {}
    /// Per-physics-step work while active.
    virtual void ControllerFixedUpdate() {}
    /// The node was activated (also when it already was active).
    virtual void OnEnter() {}
    /// The node was deactivated.
    virtual void OnExit() {}
    /// The node was deactivated (after OnExit).
    virtual void OnDeactivate() {}
    /// The node was activated (after OnEnter).
    virtual void OnActivate() {}

    /// Makes the node active; a newly active node evaluates its connections at the end of the frame.
    /// OnEnter and OnActivate run either way.
    void Activate();
    /// Makes the node inactive; OnExit and OnDeactivate run.
    void Deactivate();
    bool IsActive() const { return _isActive; }

    /// Binds the node, its connections and their conditions to `controller`.
    void SetController(BehaviourController* controller);
    /// The controller of the graph this node belongs to (null before binding).
    BehaviourController* Controller() const;

    /// Appends `connection` (bound to this node's controller when there is one); an active node
    /// evaluates its connections at once.
    void AddConnection(BehaviourConnection connection);
    /// Removes the first connection equal to `connection`.
    void RemoveConnection(const BehaviourConnection& connection);
    /// Replaces the connections by an empty set.
    void CreateConnections();

    static void Reflect(engine::TypeBuilder<BaseBehaviour>& t);

    /// Outgoing connections.
    BehaviourControllerConnections Connections;
    /// The node's name; its class name when left empty.
    std::string BehaviorName;
    /// Editor-configured calls; the node never raises them.
    engine::Event<> InputEvents;

protected:
    BaseBehaviour() = default;

    void SetIsActive(bool active) { _isActive = active; }

    void Update() override;
    void FixedUpdate() override;
    void OnEnable() override;
    void OnDestroy() override {}

    engine::Ref<BehaviourController> _behaviourController;

private:
    engine::Routine CorUpdateState();

    bool _isActive = false;
};

}  // namespace game
