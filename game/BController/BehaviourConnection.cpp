/*
 * Decides whether an edge of the behaviour graph may be taken and when two edges count as the same
 * one. A node calls Check while evaluating and then carries out the flags and OutEvent itself, so
 * nothing here switches a node on or off. SetController passes the graph's controller on to the
 * conditions, and Add does the same for one appended later. Remove goes through the source node,
 * whose list finds the edge with Equals.
 */
#include "game/BController/BehaviourConnection.h"

#include "engine/content/Reflection.h"
#include "game/BController/BaseBehaviour.h"
#include "game/BController/BehaviourController.h"

namespace game {

namespace {
// The result is a reference, so the empty name for an unset node is a static that outlives the
// call.
const std::string& NameOf(const engine::Ref<BaseBehaviour>& node) {
    static const std::string none;
    BaseBehaviour* b = node.Get();
    return b ? b->BehaviorName : none;
}
}  // namespace

BehaviourConnection::BehaviourConnection(BaseBehaviour* target, BaseBehaviour* source, int num,
                                         ActionList outEvent)
    : InputBehaviour(target), OutputBehaviour(source), OutEvent(std::move(outEvent)), Num(num) {}

Condition& BehaviourConnection::Add(const BehaviourControllerParameter& parameter) {
    Condition condition(parameter);
    BehaviourController* c = _behaviourController.Get();
    // A condition on a parameter the graph lacks is still appended, but stays unbound until
    // SetController runs again.
    if (c && c->Parameters.Contains(parameter.Name)) condition.SetController(c);
    Conditions.push_back(std::move(condition));
    return Conditions.back();
}

void BehaviourConnection::Remove() {
    // The source's list may erase this very object, so no member may be touched after the call.
    if (BaseBehaviour* source = OutputBehaviour.Get()) source->RemoveConnection(*this);
}

bool BehaviourConnection::Check() const {
    if (!MoveIfBehaviourEqualsActivation) {
        // A missing target counts as inactive. An active target with ActivateNext true gives true
        // == true, so the edge is skipped; an inactive one gives false == true and goes on to the
        // conditions.
        const BaseBehaviour* target = InputBehaviour.Get();
        const bool targetActive = target && target->IsActive();
        if (targetActive == ActivateNext) return false;
    }
    // An empty list passes, so an edge without conditions depends on the target test alone.
    for (const Condition& condition : Conditions)
        if (!condition.Check()) return false;
    return true;
}

void BehaviourConnection::SetController(BehaviourController* controller) {
    _behaviourController.Reset(controller);
    for (Condition& condition : Conditions)
        condition.SetController(controller);
}

BehaviourController* BehaviourConnection::Controller() const {
    return _behaviourController.Get();
}

bool BehaviourConnection::Equals(const BehaviourConnection* other) const {
    if (!other) return false;
    // The editor's structural rule alone would make a connection without conditions unequal to
    // itself, so it could never be removed.
    if (other == this) return true;
    // The left side's ID picks the rule: when set, it alone decides; when empty, the fields below
    // are compared even if the other side has an ID.
    if (!InstanceID.empty()) return InstanceID == other->InstanceID;
    // The size and non-empty tests must stay ahead of front(), which is undefined on an empty
    // vector. Edges that differ only in OutEvent or in later conditions still compare equal.
    return NameOf(OutputBehaviour) == NameOf(other->OutputBehaviour) &&
           NameOf(InputBehaviour) == NameOf(other->InputBehaviour) &&
           DeactivateOnExit == other->DeactivateOnExit && StopCheck == other->StopCheck &&
           ActivateNext == other->ActivateNext &&
           MoveIfBehaviourEqualsActivation == other->MoveIfBehaviourEqualsActivation && Num == other->Num &&
           InputBehaviour.Get() == other->InputBehaviour.Get() &&
           Conditions.size() == other->Conditions.size() && !Conditions.empty() &&
           Conditions.front().Parameter.Name == other->Conditions.front().Parameter.Name;
}

void BehaviourConnection::Reflect(engine::TypeBuilder<BehaviourConnection>& t) {
    t.Field("InputBehaviour", &BehaviourConnection::InputBehaviour)
        .Field("OutputBehaviour", &BehaviourConnection::OutputBehaviour)
        .Field("DeactivateOnExit", &BehaviourConnection::DeactivateOnExit)
        .Field("StopCheck", &BehaviourConnection::StopCheck)
        .Field("ActivateNext", &BehaviourConnection::ActivateNext)
        .Field("MoveIfBehaviourEqualsActivation", &BehaviourConnection::MoveIfBehaviourEqualsActivation)
        .Field("Num", &BehaviourConnection::Num)
        .Field("OutEvent", &BehaviourConnection::OutEvent)
        .Field("Conditions", &BehaviourConnection::Conditions)
        .Field("InstanceID", &BehaviourConnection::InstanceID);
}

}  // namespace game
