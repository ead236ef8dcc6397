#pragma once
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/BController/BehaviourControllerParameter.h"
#include "game/BController/KeyValyePair.h"

namespace game {

/// Forward cursor over a SerializableParameters' live lists (not copies). Each element's value points
/// at the live parameter, so writing through it changes the set.
class SerializableDictionryEnumerator {
public:
    SerializableDictionryEnumerator(std::vector<std::string>& keys,
                                    std::vector<BehaviourControllerParameter>& values)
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
    KeyValyePair<std::string, BehaviourControllerParameter*> Current() const {
        if (_position == -1 || _position >= Size()) throw std::invalid_argument("");
        return {(*_keys)[_position], &(*_values)[_position]};
    }
    /// Back to before the first entry.
    void Reset() { _position = -1; }

private:
    int Size() const { return static_cast<int>(std::min(_keys->size(), _values->size())); }

    std::vector<std::string>* _keys;
    std::vector<BehaviourControllerParameter>* _values;
    int _position = -1;
};

}  // namespace game
