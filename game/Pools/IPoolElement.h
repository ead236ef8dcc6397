#pragma once
// The pooling interface of a component that a pool hands out and takes back.
namespace engine {
class GameObject;
}

namespace game {

class Pool;

class IPoolElement {
public:
    virtual ~IPoolElement() = default;
    /// Prepares the element to be handed out again.
    virtual void Reset() = 0;
    /// Parks the element in its pool (hidden, under the pool).
    virtual void ReturnToPool() = 0;
    /// Tells the element which pool it belongs to.
    virtual void Set(Pool* pool) = 0;
    /// Starts the element's work.
    virtual void Begin() = 0;
};

/// The first live IPoolElement component on `object` (null when none).
IPoolElement* GetPoolElement(const engine::GameObject* object);

}  // namespace game
