#pragma once
// The parameter set of one behaviour graph: named, typed parameters in insertion order.
#include <string>

#include "engine/content/ReflectFwd.h"
#include "game/BController/BehaviourControllerParameter.h"
#include "game/BController/SerializableParameters.h"

namespace game {

class BehaviourController;

class BehaviourControllerParameters {
public:
    BehaviourControllerParameters() = default;
    /// A copy belongs to no controller: renames in it reach no conditions.
    BehaviourControllerParameters(const BehaviourControllerParameters& other)
        : _parameters(other._parameters) {}
    /// Takes the other set's parameters but stays with its own controller.
    BehaviourControllerParameters& operator=(const BehaviourControllerParameters& other) {
        _parameters = other._parameters;
        return *this;
    }

    /// Number of parameters.
    int Count() const { return _parameters.Count(); }
    /// The parameter named `name`; std::out_of_range when absent. Valid until a parameter is added or
    /// removed.
    BehaviourControllerParameter& operator[](const std::string& name) { return _parameters[name]; }
    const BehaviourControllerParameter& operator[](const std::string& name) const {
        return _parameters[name];
    }

    /// Appends a parameter named after its type ("Bool"), or the type's name + " " + the first free
    /// number ("Bool 0", "Bool 1", ...) when that is taken. Returns the new parameter.
    BehaviourControllerParameter& Add(ParametrType type);
    /// The first parameter; std::out_of_range when the set is empty.
    BehaviourControllerParameter& GetParameter();
    /// The parameter named `name`, or null.
    BehaviourControllerParameter* GetParametr(const std::string& name);
    const BehaviourControllerParameter* GetParametr(const std::string& name) const;
    /// Whether a parameter is named `name`.
    bool Contains(const std::string& name) const { return _parameters.ContainsKey(name); }
    /// Renames a parameter; conditions of the owning controller's graph follow the new name. A name
    /// already in use is refused with a warning (false). std::out_of_range when `pastName` is absent.
    bool RenameParameter(const std::string& pastName, const std::string& newName);
    /// Removes the parameter of the same name; std::out_of_range when absent.
    void RemoveParameter(const BehaviourControllerParameter& parameter);

    /// Cursor over (name, parameter) pairs of the live set.
    SerializableDictionryEnumerator GetEnumerator() { return _parameters.GetEnumerator(); }
    auto begin() { return _parameters.begin(); }
    auto end() { return _parameters.end(); }
    auto begin() const { return _parameters.begin(); }
    auto end() const { return _parameters.end(); }

    /// The underlying ordered set.
    SerializableParameters& Set() { return _parameters; }

    static void Reflect(engine::TypeBuilder<BehaviourControllerParameters>& t);

private:
    friend class BehaviourController;
    SerializableParameters _parameters;
    // The controller whose graph's conditions follow renames; never copied.
    BehaviourController* _owner = nullptr;
};

}  // namespace game
