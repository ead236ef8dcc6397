/*
 * Runs a unit's behaviour graph from its parameters. A setter finds the parameter by name and
 * type, writes it and restarts an end-of-frame coroutine, which walks Behaviours and lets the
 * active nodes take their connections. Awake starts the graph and binds the listed nodes to this
 * controller. A rename in the parameter set calls back into the controller, so that the conditions
 * follow the new name.
 */
#include "game/BController/BehaviourController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/BController/AnyStateBehaviour.h"
#include "game/BController/BaseBehaviour.h"
#include "game/BController/BehaviourVariables.h"
#include "game/BController/EnterBehaviour.h"

namespace game {

BehaviourController::BehaviourController() {
    // The set reports renames through this pointer; without it, conditions would keep the old
    // name.
    Parameters._owner = this;
}

const BehaviourControllerParameter& BehaviourController::Find(const std::string& name, ParametrType type,
                                                              const char* typeText) const {
    const BehaviourControllerParameter* p = Parameters.GetParametr(name);
    if (!p) throw std::runtime_error("Parameter " + name + " not found.");
    if (p->ParametrType != type) throw std::runtime_error("Parameter " + name + " is not " + typeText + ".");
    return *p;
}

BehaviourControllerParameter& BehaviourController::Find(const std::string& name, ParametrType type,
                                                        const char* typeText) {
    // Casting const away is sound because this overload runs only on a non-const controller, whose
    // parameters are not const either.
    return const_cast<BehaviourControllerParameter&>(std::as_const(*this).Find(name, type, typeText));
}

void BehaviourController::SetBool(const std::string& name, bool value) {
    // Find throws before anything is written, so a failed call leaves the value and a pending
    // evaluation as they were. The old value is not compared, so setting the same value again also
    // schedules a pass.
    Find(name, ParametrType::Bool, "bool").SetBoolValue(value);
    UpdateNextFrame();
}
void BehaviourController::SetInt(const std::string& name, int value) {
    Find(name, ParametrType::Int, "int").SetIntValue(value);
    UpdateNextFrame();
}
void BehaviourController::SetFloat(const std::string& name, float value) {
    Find(name, ParametrType::Float, "float").SetFloatValue(value);
    UpdateNextFrame();
}
void BehaviourController::SetString(const std::string& name, std::string value) {
    Find(name, ParametrType::String, "string").SetStringValue(std::move(value));
    UpdateNextFrame();
}

bool BehaviourController::GetBool(const std::string& name) const {
    return Find(name, ParametrType::Bool, "bool").BoolValue;
}
int BehaviourController::GetInt(const std::string& name) const {
    return Find(name, ParametrType::Int, "int").IntValue;
}
float BehaviourController::GetFloat(const std::string& name) const {
    return Find(name, ParametrType::Float, "float").FloatValue;
}
const std::string& BehaviourController::GetString(const std::string& name) const {
    return Find(name, ParametrType::String, "string").StringValue;
}

void BehaviourController::UpdateState() {
    // Nodes activated during the pass that come later in the list are evaluated in this pass too.
    for (size_t i = 0; i < Behaviours.size(); ++i) {
        // Evaluating a node runs hooks that may change Behaviours, so the loop uses an index and
        // reads the size again at each step instead of holding an iterator.
        BaseBehaviour* node = Behaviours[i].Get();
        // A node newly activated behind the current index is not revisited in this pass; the
        // coroutine started by its Activate evaluates it.
        if (node && node->IsActive() && node->Connections.Count() > 0) node->UpdateState();
    }
}

void BehaviourController::UpdateNextFrame() {
    // Stopping first keeps a single pass pending: three setters in one frame start three
    // coroutines, but only the last survives to evaluate.
    StopAllCoroutines();
    StartCoroutine(CorUpdateNextFrame());
}

engine::Routine BehaviourController::CorUpdateNextFrame() {
    co_await engine::WaitForEndOfFrame();
    UpdateState();
}

void BehaviourController::Awake() {
    _enterBehaviour.Reset(GetComponent<EnterBehaviour>());
    _anyStateBehaviour.Reset(GetComponent<AnyStateBehaviour>());
    // A missing node is only logged; the null tests below still start the one that exists.
    if (!_enterBehaviour || !_anyStateBehaviour)
        engine::Log::Error(
            "BehaviourController on {0} needs an EnterBehaviour and an AnyStateBehaviour on its object",
            Name());
    if (AnyStateBehaviour* any = _anyStateBehaviour.Get()) any->Activate();
    if (EnterBehaviour* enter = _enterBehaviour.Get()) {
        // Activate alone would put the evaluation off to the end of the frame; the direct call
        // after it takes the entry connections during Awake.
        enter->Activate();
        // Evaluated before the nodes are bound: its conditions still read their own saved values.
        enter->UpdateState();
    }
    // Only listed nodes are bound here, so the entry and any-state nodes need to be in Behaviours
    // too if their conditions are to read the graph's parameters.
    for (size_t i = 0; i < Behaviours.size(); ++i)
        if (BaseBehaviour* node = Behaviours[i].Get()) node->SetController(this);
}

void BehaviourController::OnParameterRenamed(const std::string& pastName, const std::string& newName) {
    // Conditions key their parameter by name, so they follow the rename (a condition left on the old
    // name would fail the graph's next start).
    std::vector<BaseBehaviour*> nodes;
    for (const auto& ref : Behaviours)
        if (BaseBehaviour* b = ref.Get()) nodes.push_back(b);
    // Nodes on the object that are missing from Behaviours are added as well, and the search keeps
    // a node found both ways from being listed twice. Without an object, only the listed nodes are
    // updated.
    if (gameObject())
        for (BaseBehaviour* b : GetComponents<BaseBehaviour>())
            if (std::find(nodes.begin(), nodes.end(), b) == nodes.end()) nodes.push_back(b);
    for (BaseBehaviour* node : nodes)
        for (BehaviourConnection& connection : node->Connections)
            for (Condition& condition : connection.Conditions)
                if (condition.Parameter.Name == pastName) condition.Parameter.Name = newName;
}

void BehaviourController::Reflect(engine::TypeBuilder<BehaviourController>& t) {
    // The entry and any-state references are left out because Awake looks them up on the object.
    t.Field("Parameters", &BehaviourController::Parameters)
        .Field("Behaviours", &BehaviourController::Behaviours)
        .Field("BehaviourVariables", &BehaviourController::BehaviourVariables);
}

}  // namespace game
