#pragma once
// One outgoing edge of a graph node: where it leads, what taking it does, and the conditions that
// must all hold for it to be taken.
#include <string>
#include <vector>

#include "engine/content/ReflectFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/BController/Condition.h"
#include "game/Interface/ActionList.h"

namespace game {

class BaseBehaviour;
class BehaviourController;

class BehaviourConnection {
public:
    BehaviourConnection() = default;
    /// A connection from `source` into `target` with the default flags.
    BehaviourConnection(BaseBehaviour* target, BaseBehaviour* source, int num = 0, ActionList outEvent = {});

    /// Appends a new condition on `parameter` (bound at once when this connection is bound and the
    /// controller holds the parameter). Returns it; valid until the next condition is added.
    Condition& Add(const BehaviourControllerParameter& parameter);
    /// Asks the source node to remove this connection. `*this` may be gone afterwards.
    void Remove();
    /// Whether the connection can be taken now.
    bool Check() const;
    /// Binds this connection and its conditions to `controller` (see Condition::SetController).
    void SetController(BehaviourController* controller);
    BehaviourController* Controller() const;

    /// Same connection: the same object; else, with an InstanceID, the same InstanceID; else the same
    /// source and target names, flags and Num, the same target node, and the same number (at least
    /// one) of conditions whose first parameters share a name.
    bool Equals(const BehaviourConnection* other) const;
    friend bool operator==(const BehaviourConnection& a, const BehaviourConnection& b) {
        return a.Equals(&b);
    }

    static void Reflect(engine::TypeBuilder<BehaviourConnection>& t);

    /// The node the connection leads into (its target).
    engine::Ref<BaseBehaviour> InputBehaviour;
    /// The node the connection leaves (its source).
    engine::Ref<BaseBehaviour> OutputBehaviour;
    /// Raised when the connection is taken: the calls wired in content (a behaviour's
    /// "BalanceIsLost", "AttackImmediate", "MoveImmediate", ...), then the handlers game code added.
    ActionList OutEvent;
    /// When taken, deactivate the source node.
    bool DeactivateOnExit = true;
    /// When taken, check no further connections of the source in this evaluation.
    bool StopCheck = true;
    /// When taken, activate the target (false: deactivate it).
    bool ActivateNext = true;
    /// False: skip the connection while the target already is in the state it would set.
    bool MoveIfBehaviourEqualsActivation = true;
    /// The connection's number in the editor.
    int Num = 0;
    /// All must hold.
    std::vector<Condition> Conditions;
    /// Identity of the connection; used for equality when not empty.
    std::string InstanceID;

private:
    engine::Ref<BehaviourController> _behaviourController;
};

}  // namespace game
