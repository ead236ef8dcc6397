/*
 * Keeps a graph's parameters under their names and makes up a free name for each new one. A rename
 * moves the key first and then tells the owning controller, which updates the conditions. SetName
 * takes the same path and changes the parameter's own Name last.
 */
#include "game/BController/BehaviourControllerParameters.h"

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "game/BController/BehaviourController.h"

namespace game {

namespace {
const char* TypeText(ParametrType type) {
    switch (type) {
        case ParametrType::String:
            return "String";
        case ParametrType::Int:
            return "Int";
        case ParametrType::Float:
            return "Float";
        case ParametrType::Bool:
            return "Bool";
    }
    // A value outside the four enumerators ends up here and gets a generic name.
    return "Parameter";
}

void WarnNameInUse(const std::string& name) {
    engine::Log::Warning("{0} alredy contains parameter with name {1}", "BehaviourControllerParameters",
                         name);
}
}  // namespace

BehaviourControllerParameter& BehaviourControllerParameters::Add(ParametrType type) {
    const std::string base = TypeText(type);
    std::string name = base;
    // Takes the first free name: successive Bool parameters become "Bool", "Bool 0" and "Bool 1",
    // and the name of a removed one is used again.
    for (int n = 0; _parameters.ContainsKey(name); ++n)
        name = base + " " + std::to_string(n);
    _parameters.Add(name, BehaviourControllerParameter(name, type));
    return _parameters[name];
}

BehaviourControllerParameter& BehaviourControllerParameters::GetParameter() {
    return *_parameters.First().Value();
}

BehaviourControllerParameter* BehaviourControllerParameters::GetParametr(const std::string& name) {
    // The key is tested first so that a lookup never goes through operator[] with an unknown name;
    // null is what the controller's Find turns into its "not found" error.
    return _parameters.ContainsKey(name) ? &_parameters[name] : nullptr;
}

const BehaviourControllerParameter* BehaviourControllerParameters::GetParametr(
    const std::string& name) const {
    return _parameters.ContainsKey(name) ? &_parameters[name] : nullptr;
}

bool BehaviourControllerParameters::RenameParameter(const std::string& pastName, const std::string& newName) {
    if (!_parameters.ContainsKey(pastName)) throw std::out_of_range("Parameter " + pastName + " not found.");
    // Has to come before the test below, which would find the parameter's own key and refuse the
    // name.
    if (pastName == newName) return true;
    // Two entries under one name would make the set drop one of them on its next load.
    if (_parameters.ContainsKey(newName)) {
        WarnNameInUse(newName);
        return false;
    }
    _parameters.RenameKey(pastName, newName);
    if (_owner) _owner->OnParameterRenamed(pastName, newName);
    return true;
}

void BehaviourControllerParameters::RemoveParameter(const BehaviourControllerParameter& parameter) {
    // Only the name of `parameter` matters, so a copy works too; conditions that use the name are
    // not changed.
    _parameters.RemoveAtKey(parameter.Name);
}

void BehaviourControllerParameters::Reflect(engine::TypeBuilder<BehaviourControllerParameters>& t) {
    t.Field("_parameters", &BehaviourControllerParameters::_parameters);
}

bool BehaviourControllerParameter::SetName(std::string name, BehaviourControllerParameters& parameters) {
    // The parameter's present name is also refused here, since its own key is in the set, whereas
    // RenameParameter accepts it.
    if (parameters.Contains(name)) {
        WarnNameInUse(name);
        return false;
    }
    const std::string pastName = Name;
    // Throws when the old name is not a key, and Name is then still unchanged because it is
    // written afterwards.
    parameters.RenameParameter(pastName, name);
    Name = std::move(name);
    return true;
}

}  // namespace game
