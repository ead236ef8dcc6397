#pragma once
#include "engine/content/Reflection.h"
#include "engine/core/Component.h"

namespace engine {
class Rigidbody;
}

namespace game {

/// Keeps a body within a slab around the play plane. Every block of a level is three units deep, so a
/// body that strays further than that from the plane passes behind or in front of walls and cages and
/// can hang from their hidden faces. A body inside the slab moves freely; one outside it is turned back
/// toward it over a few physics steps (its depth velocity is replaced, nothing is teleported).
class DepthLimit : public engine::Component {
public:
    /// Largest distance from the plane z = 0 a body keeps.
    float MaxDepth() const { return _maxDepth; }

    static void Reflect(engine::TypeBuilder<DepthLimit>& t);

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    float _maxDepth = 1;
    engine::Rigidbody* _body = nullptr;
};

}  // namespace game
