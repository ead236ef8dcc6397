#pragma once
// One test of a graph connection: a parameter compared with a target value of the parameter's type.
#include <string>

#include "engine/content/ReflectFwd.h"
#include "engine/core/Ref.h"
#include "game/BController/BehaviourControllerParameter.h"

namespace game {

class BehaviourController;

/// How a condition compares its parameter with its target.
enum class ConditionEquals { Equals = 0, NotEquals = 1, Greater = 2, Less = 3 };

class Condition {
public:
    Condition() = default;
    /// A condition on `parameter`: target "String", 0 or false by its type, comparison Equals.
    explicit Condition(const BehaviourControllerParameter& parameter);

    /// Whether the parameter compares with the target as `ConditionEquals` says. Greater and Less never
    /// hold for String and Bool parameters; a bound condition whose parameter has left the controller's
    /// set never holds.
    bool Check() const;
    /// Binds to `controller`: from now on the controller's parameter of the same name is read.
    /// std::runtime_error "Parameter {name} not found." when the controller has no such parameter.
    void SetController(BehaviourController* controller);
    /// The controller's parameter once bound (its own copy before binding); null when the bound
    /// parameter has been removed since.
    const BehaviourControllerParameter* CurrentParameter() const;
    /// The bound controller, or null.
    BehaviourController* Controller() const;

    static void Reflect(engine::TypeBuilder<Condition>& t);

    /// The parameter tested; its Name is the key in the controller's set.
    BehaviourControllerParameter Parameter;
    std::string TargetString;
    int TargetInt = 0;
    float TargetFloat = 0;
    bool TargetBool = false;
    game::ConditionEquals ConditionEquals = game::ConditionEquals::Equals;

private:
    engine::Ref<BehaviourController> _behaviourController;
};

}  // namespace game
