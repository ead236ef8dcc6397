#pragma once
// The behaviour graph's parameters by name: the string-keyed twin of SerializableDictionary, saved as
// {"_keys": [...], "_values": [...]}, with RenameKey for the graph's parameter renaming.
#include <string>
#include <vector>

#include "engine/content/ReflectFwd.h"
#include "game/BController/BehaviourControllerParameter.h"
#include "game/BController/KeyValyePair.h"
#include "game/BController/ParameterHandle.h"
#include "game/BController/SerializableDictionryEnumerator.h"
#include "game/Save/ParallelListIterator.h"

namespace game {

class SerializableParameters {
public:
    /// The name list itself, in insertion order.
    std::vector<std::string>& Keys() { return _keys; }
    const std::vector<std::string>& Keys() const { return _keys; }
    /// The parameter list itself; Values()[i] is named Keys()[i].
    std::vector<BehaviourControllerParameter>& Values() { return _values; }
    const std::vector<BehaviourControllerParameter>& Values() const { return _values; }

    /// Number of parameters.
    int Count() const;

    /// The parameter named `key`; std::out_of_range (nothing changed) when absent. The reference stays
    /// valid until a parameter is added or removed.
    BehaviourControllerParameter& operator[](const std::string& key);
    const BehaviourControllerParameter& operator[](const std::string& key) const;
    /// Replaces the parameter of a present name; std::out_of_range (nothing added) when absent.
    void Set(const std::string& key, BehaviourControllerParameter value);

    /// Removes the parameter named `key`; std::out_of_range when absent.
    void RemoveAtKey(const std::string& key);
    /// Whether a parameter is named `key`.
    bool ContainsKey(const std::string& key) const;
    /// The parameter named `key`, or null.
    BehaviourControllerParameter* TryGet(const std::string& key);
    const BehaviourControllerParameter* TryGet(const std::string& key) const;
    /// The first entry, its value a handle that finds the parameter by name on each use (safe to keep
    /// through later additions and removals); std::out_of_range when empty.
    KeyValyePair<std::string, ParameterHandle> First();
    KeyValyePair<std::string, ConstParameterHandle> First() const;
    /// Appends a parameter; std::invalid_argument (nothing added) when the name is present.
    void Add(const std::string& key, BehaviourControllerParameter value);
    /// Renames the entry `pastName`: both its key and its parameter's Name become `newName`. Does not
    /// check that `newName` is free (the graph does). std::out_of_range when `pastName` is absent.
    void RenameKey(const std::string& pastName, const std::string& newName);

    /// A new cursor over the live lists.
    SerializableDictionryEnumerator GetEnumerator() { return SerializableDictionryEnumerator(*this); }

    /// Range-for over (name, parameter) references, in order.
    ParallelListIterator<std::string, BehaviourControllerParameter, false> begin();
    ParallelListIterator<std::string, BehaviourControllerParameter, false> end();
    ParallelListIterator<std::string, BehaviourControllerParameter, true> begin() const;
    ParallelListIterator<std::string, BehaviourControllerParameter, true> end() const;

    /// Restores the two-list invariant after the lists were filled from outside: drops unpaired tail
    /// entries and repeated names (the first stays). Returns whether anything was dropped.
    bool Mend();

    static void Reflect(engine::TypeBuilder<SerializableParameters>& t);

private:
    size_t PairCount() const;
    int IndexOf(const std::string& key) const;
    size_t Find(const std::string& key) const;

    std::vector<std::string> _keys;
    std::vector<BehaviourControllerParameter> _values;
};

}  // namespace game
