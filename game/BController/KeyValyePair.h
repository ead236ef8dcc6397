#pragma once
#include <utility>

namespace game {

/// A key and a value, both writable; what enumerating SerializableParameters yields.
template <class TKey, class TValue>
class KeyValyePair {
public:
    KeyValyePair(TKey key, TValue value) : _key(std::move(key)), _value(std::move(value)) {}

    const TKey& Key() const { return _key; }
    void SetKey(TKey key) { _key = std::move(key); }
    const TValue& Value() const { return _value; }
    void SetValue(TValue value) { _value = std::move(value); }

private:
    TKey _key;
    TValue _value;
};

}  // namespace game
