#pragma once
// A parameter of a SerializableParameters reached by its name each time it is used, so it can be held
// while parameters are added or removed: the vector holding them moves, the name does not.
#include <string>
#include <type_traits>

#include "game/BController/BehaviourControllerParameter.h"

namespace game {

class SerializableParameters;

template <bool Const>
class BasicParameterHandle {
public:
    using Owner = std::conditional_t<Const, const SerializableParameters, SerializableParameters>;
    using Parameter = std::conditional_t<Const, const BehaviourControllerParameter, BehaviourControllerParameter>;

    BasicParameterHandle(Owner* owner, std::string key) : _owner(owner), _key(std::move(key)) {}

    /// The parameter now named by the key; null once it was removed or renamed. The pointer is good
    /// only until the set next changes: hold the handle, not the pointer.
    Parameter* Get() const;
    /// The parameter now named by the key; std::out_of_range once it is gone.
    Parameter* operator->() const;
    Parameter& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// The name the handle looks up.
    const std::string& Key() const { return _key; }

private:
    Owner* _owner;
    std::string _key;
};

using ParameterHandle = BasicParameterHandle<false>;
using ConstParameterHandle = BasicParameterHandle<true>;

}  // namespace game
