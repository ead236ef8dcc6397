#pragma once
// One named, typed parameter of a behaviour graph. Only the field of the parameter's type is
// meaningful; the others keep their defaults.
#include <string>

#include "engine/content/Reflection.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

class BehaviourControllerParameters;

/// Which value field of a BehaviourControllerParameter is meaningful.
enum class ParametrType { String = 0, Int = 1, Float = 2, Bool = 3 };

class BehaviourControllerParameter {
public:
    BehaviourControllerParameter() = default;
    /// A parameter of the given name and type with default values.
    BehaviourControllerParameter(std::string name, game::ParametrType type)
        : Name(std::move(name)), ParametrType(type) {}

    /// Stores the value and forgets the past value.
    void SetStringValue(std::string value) {
        StringValue = std::move(value);
        _pastValue.Reset();
    }
    void SetIntValue(int value) {
        IntValue = value;
        _pastValue.Reset();
    }
    void SetFloatValue(float value) {
        FloatValue = value;
        _pastValue.Reset();
    }
    void SetBoolValue(bool value) {
        BoolValue = value;
        _pastValue.Reset();
    }

    /// Renames this parameter and its key in `parameters`; a name already in the set is refused with a
    /// warning and nothing changes. Returns whether the name changed.
    bool SetName(std::string name, BehaviourControllerParameters& parameters);

    /// Parameters are the same parameter when their names are equal.
    friend bool operator==(const BehaviourControllerParameter& a, const BehaviourControllerParameter& b) {
        return a.Name == b.Name;
    }

    static void Reflect(engine::TypeBuilder<BehaviourControllerParameter>& t) {
        t.Field("Name", &BehaviourControllerParameter::Name)
            .Field("ParametrType", &BehaviourControllerParameter::ParametrType)
            .Field("StringValue", &BehaviourControllerParameter::StringValue)
            .Field("IntValue", &BehaviourControllerParameter::IntValue)
            .Field("FloatValue", &BehaviourControllerParameter::FloatValue)
            .Field("BoolValue", &BehaviourControllerParameter::BoolValue)
            .Field("_inputName", &BehaviourControllerParameter::_inputName);
    }

    /// The parameter's name (its key in the controller's set).
    std::string Name;
    /// Which value field below is meaningful.
    game::ParametrType ParametrType = game::ParametrType::String;
    std::string StringValue;
    int IntValue = 0;
    float FloatValue = 0;
    bool BoolValue = false;

private:
    // Cleared by every value change; nothing reads it. Not saved.
    engine::Ref<engine::Object> _pastValue;
    // Editor-side name; not read at run time.
    std::string _inputName;
};

}  // namespace game
