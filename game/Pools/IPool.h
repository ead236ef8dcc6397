#pragma once
namespace engine {
class GameObject;
}

namespace game {

/// A pool of plain scene objects.
class IPool {
public:
    virtual ~IPool() = default;
    /// A parked object, or a new one when none is parked.
    virtual engine::GameObject* GetElement() = 0;
};

}  // namespace game
