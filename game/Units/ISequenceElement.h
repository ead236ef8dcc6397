#pragma once
#include <typeindex>

namespace engine {
class Transform;
}

namespace game {

class ISequenceObserver;

/// A level objective (a boss, the prison, a button) that reports to the level's sequence.
class ISequenceElement {
public:
    virtual ~ISequenceElement() = default;
    virtual void Init(ISequenceObserver* observer) = 0;
    /// The element's transform.
    virtual engine::Transform* GetTransfrom() = 0;
    /// The element's run-time class.
    virtual std::type_index GetType() const = 0;
};

}  // namespace game
