#pragma once
// An ordered map kept as two parallel lists, so the engine's serialiser (which knows lists, not hash
// maps) saves it as {"_keys": [...], "_values": [...]}. Lookups are linear; the maps are small.
#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/Reflection.h"
#include "game/BController/SerializableDictionaryEnumerator.h"
#include "game/Save/KeyText.h"
#include "game/Save/ParallelListIterator.h"

namespace game {

template <class TKey, class TValue>
class SerializableDictionary {
public:
    SerializableDictionary() = default;

    /// The key list itself, in insertion order.
    std::vector<TKey>& Keys() { return _keys; }
    const std::vector<TKey>& Keys() const { return _keys; }
    /// The value list itself; Values()[i] belongs to Keys()[i].
    std::vector<TValue>& Values() { return _values; }
    const std::vector<TValue>& Values() const { return _values; }

    /// Number of entries.
    int Count() const { return static_cast<int>(PairCount()); }
    /// Removes every entry.
    void Clear() {
        _keys.clear();
        _values.clear();
    }

    /// The value of `key`; std::out_of_range (nothing changed) when it is absent. Assigning through
    /// the result replaces the value; it never adds a key.
    TValue& operator[](const TKey& key) { return _values[Find(key)]; }
    const TValue& operator[](const TKey& key) const { return _values[Find(key)]; }
    /// Replaces the value of a present key; std::out_of_range (nothing added) when it is absent.
    void Set(const TKey& key, TValue value) { _values[Find(key)] = std::move(value); }

    /// Removes `key` and its value; std::out_of_range when it is absent.
    void RemoveAtKey(const TKey& key) {
        Mend();
        RemoveAt(static_cast<int>(Find(key)));
    }
    /// Removes the entry at `index`; the others keep their order. std::out_of_range outside 0..Count-1.
    void RemoveAt(int index) {
        Mend();
        CheckIndex(index);
        _keys.erase(_keys.begin() + index);
        _values.erase(_values.begin() + index);
    }

    /// Whether `key` is present.
    bool ContainsKey(const TKey& key) const { return IndexOf(key) != -1; }
    /// The entry at position 0; std::out_of_range when empty.
    std::pair<TKey, TValue> First() const { return AtIndex(0); }
    /// The entry at `index`; std::out_of_range outside 0..Count-1.
    std::pair<TKey, TValue> AtIndex(int index) const {
        CheckIndex(index);
        return {_keys[index], _values[index]};
    }
    /// Position of `key`, -1 when absent.
    int IndexOf(const TKey& key) const {
        const size_t n = PairCount();
        for (size_t i = 0; i < n; ++i)
            if (_keys[i] == key) return static_cast<int>(i);
        return -1;
    }

    /// Appends an entry; std::invalid_argument (nothing added) when the key is present.
    void Add(const TKey& key, TValue value) {
        Mend();
        if (ContainsKey(key))
            throw std::invalid_argument(
                fmt::format("Parameters alredy contains value with key {}", KeyText(key)));
        _keys.push_back(key);
        _values.push_back(std::move(value));
    }

    /// A new cursor over the live lists.
    SerializableDictionaryEnumerator<TKey, TValue> GetEnumerator() { return {_keys, _values}; }

    /// Range-for over (key, value) references, in order.
    auto begin() { return ParallelListIterator<TKey, TValue, false>(&_keys, &_values, 0); }
    auto end() { return ParallelListIterator<TKey, TValue, false>(&_keys, &_values, PairCount()); }
    auto begin() const { return ParallelListIterator<TKey, TValue, true>(&_keys, &_values, 0); }
    auto end() const { return ParallelListIterator<TKey, TValue, true>(&_keys, &_values, PairCount()); }

    /// Restores the two-list invariant after the lists were filled from outside (a damaged file, or
    /// direct edits through Keys()/Values()): drops unpaired tail entries and repeated keys (the first
    /// one stays). Returns whether anything was dropped. Every change through this class mends first.
    bool Mend() {
        bool changed = false;
        const size_t n = PairCount();
        if (_keys.size() != n || _values.size() != n) {
            _keys.erase(_keys.begin() + n, _keys.end());
            _values.erase(_values.begin() + n, _values.end());
            changed = true;
        }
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

    static void Reflect(engine::TypeBuilder<SerializableDictionary>& t) {
        t.Field("_keys", &SerializableDictionary::_keys).Field("_values", &SerializableDictionary::_values);
        t.Validate([](const SerializableDictionary& d, std::vector<std::string>& faults) {
            if (d._keys.size() != d._values.size())
                faults.push_back(
                    fmt::format("_keys has {} entries but _values has {}", d._keys.size(), d._values.size()));
            for (size_t i = 1; i < d._keys.size(); ++i)
                if (std::find(d._keys.begin(), d._keys.begin() + i, d._keys[i]) != d._keys.begin() + i)
                    faults.push_back(fmt::format("_keys holds {} more than once", KeyText(d._keys[i])));
        });
    }

private:
    // Lists read from a file may differ in length; only paired positions are entries.
    size_t PairCount() const { return std::min(_keys.size(), _values.size()); }
    size_t Find(const TKey& key) const {
        const int i = IndexOf(key);
        if (i < 0) throw std::out_of_range(fmt::format("No entry with key {}", KeyText(key)));
        return static_cast<size_t>(i);
    }
    void CheckIndex(int index) const {
        if (index < 0 || static_cast<size_t>(index) >= PairCount())
            throw std::out_of_range(fmt::format("Index {} is outside the {} entries", index, PairCount()));
    }

    std::vector<TKey> _keys;
    std::vector<TValue> _values;
};

}  // namespace game
