/*
 * Keeps parameters in two parallel lists, where the name at an index belongs to the value at the
 * same index. Lookups scan the names in order and go through IndexOf, which Find turns into an
 * exception for absent names. Handles and the cursor are implemented here too, and both go back to
 * the live lists on each use. Lists filled by reflection may differ in length or repeat names:
 * reads look at paired entries, and Add and RemoveAtKey call Mend before they change anything.
 */
#include "game/BController/SerializableParameters.h"

#include "engine/content/Reflection.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace game {

size_t SerializableParameters::PairCount() const {
    // The shorter list sets the limit: with 3 names and 2 values the count is 2, and the third
    // name can't be found, so no index runs past the values.
    return std::min(_keys.size(), _values.size());
}

int SerializableParameters::Count() const {
    return static_cast<int>(PairCount());
}

// A linear scan that returns the first match, so for a repeated name the earliest entry is used,
// the same one that Mend keeps.
int SerializableParameters::IndexOf(const std::string& key) const {
    const size_t n = PairCount();
    for (size_t i = 0; i < n; ++i)
        if (_keys[i] == key) return static_cast<int>(i);
    return -1;
}

size_t SerializableParameters::Find(const std::string& key) const {
    const int i = IndexOf(key);
    if (i < 0) throw std::out_of_range("No parameter with key " + key);
    return static_cast<size_t>(i);
}

BehaviourControllerParameter& SerializableParameters::operator[](const std::string& key) {
    return _values[Find(key)];
}

const BehaviourControllerParameter& SerializableParameters::operator[](const std::string& key) const {
    return _values[Find(key)];
}

void SerializableParameters::Set(const std::string& key, BehaviourControllerParameter value) {
    _values[Find(key)] = std::move(value);
}

void SerializableParameters::RemoveAtKey(const std::string& key) {
    // Mending comes before the lookup because it can shift indices. It also drops repeats, so
    // removing a name can't bring a later entry of the same name into view.
    Mend();
    const size_t i = Find(key);
    _keys.erase(_keys.begin() + i);
    _values.erase(_values.begin() + i);
}

bool SerializableParameters::ContainsKey(const std::string& key) const {
    return IndexOf(key) != -1;
}

BehaviourControllerParameter* SerializableParameters::TryGet(const std::string& key) {
    const int i = IndexOf(key);
    return i < 0 ? nullptr : &_values[static_cast<size_t>(i)];
}

const BehaviourControllerParameter* SerializableParameters::TryGet(const std::string& key) const {
    const int i = IndexOf(key);
    return i < 0 ? nullptr : &_values[static_cast<size_t>(i)];
}

KeyValyePair<std::string, ParameterHandle> SerializableParameters::First() {
    if (PairCount() == 0) throw std::out_of_range("The parameter set is empty");
    // The handle stores the set's address and a copy of the name, so the set must outlive it.
    return {_keys[0], ParameterHandle(this, _keys[0])};
}

KeyValyePair<std::string, ConstParameterHandle> SerializableParameters::First() const {
    if (PairCount() == 0) throw std::out_of_range("The parameter set is empty");
    return {_keys[0], ConstParameterHandle(this, _keys[0])};
}

// Handle members are defined here because they call TryGet, which needs the complete
// SerializableParameters. The header only declares that class, to avoid a circular include.
template <bool Const>
typename BasicParameterHandle<Const>::Parameter* BasicParameterHandle<Const>::Get() const {
    return _owner ? _owner->TryGet(_key) : nullptr;
}

template <bool Const>
typename BasicParameterHandle<Const>::Parameter* BasicParameterHandle<Const>::operator->() const {
    Parameter* p = Get();
    if (!p) throw std::out_of_range("No parameter with key " + _key);
    return p;
}

// Other source files see just the declarations of Get and operator->, so both variants are
// instantiated here; without these lines their calls would not link.
template class BasicParameterHandle<false>;
template class BasicParameterHandle<true>;

bool SerializableDictionryEnumerator::MoveNext() {
    // Size is a signed int, so an empty set gives -1 < -1 and stops at once. With two entries the
    // position goes -1, 0, 1 and then stays at 1.
    if (_position < Size() - 1) {
        ++_position;
        return true;
    }
    return false;
}

KeyValyePair<std::string, ParameterHandle> SerializableDictionryEnumerator::Current() const {
    // The upper bound is tested again here because the set may have shrunk since the last
    // MoveNext.
    if (_position == -1 || _position >= Size()) throw std::invalid_argument("");
    const std::string& key = _owner->Keys()[static_cast<size_t>(_position)];
    return {key, ParameterHandle(_owner, key)};
}

int SerializableDictionryEnumerator::Size() const {
    return _owner->Count();
}

void SerializableParameters::Add(const std::string& key, BehaviourControllerParameter value) {
    // Both lists must be equally long before appending. With 3 names and 2 values, the new name
    // would land at index 3 but its value at index 2, under another name.
    Mend();
    if (ContainsKey(key)) throw std::invalid_argument("Parameters alredy contains value with key" + key);
    _keys.push_back(key);
    _values.push_back(std::move(value));
}

void SerializableParameters::RenameKey(const std::string& pastName, const std::string& newName) {
    // Find throws before anything is written. The key and the parameter's own Name then change
    // together, and the entry keeps its position.
    const size_t i = Find(pastName);
    _values[i].Name = newName;
    _keys[i] = newName;
}

ParallelListIterator<std::string, BehaviourControllerParameter, false> SerializableParameters::begin() {
    return {&_keys, &_values, 0};
}
ParallelListIterator<std::string, BehaviourControllerParameter, false> SerializableParameters::end() {
    // The end is the paired count rather than either list's size, so iteration stops before an
    // unpaired tail.
    return {&_keys, &_values, PairCount()};
}
ParallelListIterator<std::string, BehaviourControllerParameter, true> SerializableParameters::begin() const {
    return {&_keys, &_values, 0};
}
ParallelListIterator<std::string, BehaviourControllerParameter, true> SerializableParameters::end() const {
    return {&_keys, &_values, PairCount()};
}

bool SerializableParameters::Mend() {
    bool changed = false;
    const size_t n = PairCount();
    if (_keys.size() != n || _values.size() != n) {
        _keys.erase(_keys.begin() + n, _keys.end());
        _values.erase(_values.begin() + n, _values.end());
        changed = true;
    }
    // The index advances only when nothing was erased, since erasing moves the next entry into the
    // same place. For A, B, A, C the second A goes at index 2, and C is then checked at index 2.
    for (size_t i = 1; i < _keys.size();) {
        if (std::find(_keys.begin(), _keys.begin() + i, _keys[i]) != _keys.begin() + i) {
            _keys.erase(_keys.begin() + i);
            _values.erase(_values.begin() + i);
            changed = true;
        } else {
            ++i;
        }
    }
    return changed;
}

void SerializableParameters::Reflect(engine::TypeBuilder<SerializableParameters>& t) {
    t.Field("_keys", &SerializableParameters::_keys).Field("_values", &SerializableParameters::_values);
    // The validator reports what Mend would drop but changes nothing, as it gets the set as const.
    t.Validate([](const SerializableParameters& p, std::vector<std::string>& faults) {
        if (p._keys.size() != p._values.size())
            faults.push_back(
                fmt::format("_keys has {} entries but _values has {}", p._keys.size(), p._values.size()));
        for (size_t i = 1; i < p._keys.size(); ++i)
            if (std::find(p._keys.begin(), p._keys.begin() + i, p._keys[i]) != p._keys.begin() + i)
                faults.push_back(fmt::format("_keys holds {} more than once", p._keys[i]));
    });
}

}  // namespace game
