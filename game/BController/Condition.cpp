/*
 * Evaluates one comparison of a graph connection. Check fetches the parameter through
 * CurrentParameter, picks the target field that fits that parameter's type and hands both to
 * Compare. SetController switches the source from the condition's own copy to the controller's
 * live set, where the lookup goes by Parameter.Name.
 */
#include "game/BController/Condition.h"

#include <stdexcept>

#include "engine/content/Reflection.h"
#include "game/BController/BehaviourController.h"

namespace game {

namespace {
template <class T>
bool Compare(const T& value, const T& target, ConditionEquals how, bool ordered) {
    // With `ordered` false, Greater and Less fail whatever the values are. For example, Int 5
    // against target 3 holds for Greater, while the strings "b" and "a" do not.
    switch (how) {
        case ConditionEquals::Equals:
            return value == target;
        case ConditionEquals::NotEquals:
            return value != target;
        case ConditionEquals::Greater:
            return ordered && value > target;
        case ConditionEquals::Less:
            return ordered && value < target;
    }
    return false;
}
}  // namespace

Condition::Condition(const BehaviourControllerParameter& parameter) : Parameter(parameter) {
    if (parameter.ParametrType == ParametrType::String) TargetString = "String";
}

const BehaviourControllerParameter* Condition::CurrentParameter() const {
    // Bound conditions read the controller's parameter by name, so direct writes to it and renames
    // through the set are seen, and adding parameters (which moves the set's storage) is harmless.
    if (BehaviourController* c = _behaviourController.Get()) return c->Parameters.GetParametr(Parameter.Name);
    return &Parameter;
}

BehaviourController* Condition::Controller() const {
    return _behaviourController.Get();
}

bool Condition::Check() const {
    // The type comes from the parameter just fetched, not from the condition's own copy, so once
    // bound it is the controller's parameter that decides which target is compared.
    const BehaviourControllerParameter* p = CurrentParameter();
    if (!p) return false;
    switch (p->ParametrType) {
        case ParametrType::String:
            return Compare(p->StringValue, TargetString, ConditionEquals, false);
        case ParametrType::Int:
            return Compare(p->IntValue, TargetInt, ConditionEquals, true);
        case ParametrType::Float:
            return Compare(p->FloatValue, TargetFloat, ConditionEquals, true);
        case ParametrType::Bool:
            return Compare(p->BoolValue, TargetBool, ConditionEquals, false);
    }
    return false;
}

// The name is checked before the reference is replaced, so a throw leaves the earlier binding in
// place. Null skips the check and unbinds, after which Check reads the condition's own copy again.
void Condition::SetController(BehaviourController* controller) {
    if (controller && !controller->Parameters.Contains(Parameter.Name))
        throw std::runtime_error("Parameter " + Parameter.Name + " not found.");
    _behaviourController.Reset(controller);
}

void Condition::Reflect(engine::TypeBuilder<Condition>& t) {
    t.Field("Parameter", &Condition::Parameter)
        .Field("TargetString", &Condition::TargetString)
        .Field("TargetInt", &Condition::TargetInt)
        .Field("TargetFloat", &Condition::TargetFloat)
        .Field("TargetBool", &Condition::TargetBool)
        .Field("ConditionEquals", &Condition::ConditionEquals);
}

}  // namespace game
