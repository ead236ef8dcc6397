#pragma once
namespace game {

class IPoolElement;

/// A pool of components that carry IPoolElement.
class IElemetsPool {
public:
    virtual ~IElemetsPool() = default;
    /// A parked element, or a new one when none is parked.
    virtual IPoolElement* GetElement() = 0;
    /// Parks `element`.
    virtual void AddElement(IPoolElement* element) = 0;
};

}  // namespace game
