#pragma once
#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace game {

/// Forward cursor over a SerializableDictionary's live lists (not copies): changes to the map while
/// enumerating show at the next step and are not detected.
template <class TKey, class TValue>
class SerializableDictionaryEnumerator {
public:
    SerializableDictionaryEnumerator(std::vector<TKey>& keys, std::vector<TValue>& values)
        : _keys(&keys), _values(&values) {}

    /// Moves to the next entry; false (staying put) when there is none.
    bool MoveNext() {
        if (_position < Size() - 1) {
            ++_position;
            return true;
        }
        return false;
    }
    /// The entry at the cursor; std::invalid_argument before the first MoveNext or past the end.
    std::pair<TKey, TValue> Current() const {
        if (_position == -1 || _position >= Size()) throw std::invalid_argument("");
        return {(*_keys)[_position], (*_values)[_position]};
    }
    /// Back to before the first entry.
    void Reset() { _position = -1; }

private:
    // Only paired positions count, so lists of different lengths read from a file can't be overrun.
    int Size() const { return static_cast<int>(std::min(_keys->size(), _values->size())); }

    std::vector<TKey>* _keys;
    std::vector<TValue>* _values;
    int _position = -1;
};

}  // namespace game
