#pragma once
#include <string>

#include "game/BController/KeyValyePair.h"
#include "game/BController/ParameterHandle.h"

namespace game {

class SerializableParameters;

/// Forward cursor over a SerializableParameters' live lists (not copies). Each element's value is a
/// handle to the live parameter, so writing through it changes the set, and holding it across an Add
/// or a Remove is safe (a removed parameter reads as gone).
class SerializableDictionryEnumerator {
public:
    explicit SerializableDictionryEnumerator(SerializableParameters& owner) : _owner(&owner) {}

    /// Moves to the next entry; false (staying put) when there is none.
    bool MoveNext();
    /// The entry at the cursor; std::invalid_argument before the first MoveNext or past the end.
    KeyValyePair<std::string, ParameterHandle> Current() const;
    /// Back to before the first entry.
    void Reset() { _position = -1; }

private:
    int Size() const;

    SerializableParameters* _owner;
    int _position = -1;
};

}  // namespace game
