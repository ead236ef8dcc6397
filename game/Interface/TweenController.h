#pragma once
// Ends every running tween when the scene is left, so none outlives what it moves.
#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class TweenController : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<TweenController>&) {}

protected:
    void OnDestroy() override;
};

}  // namespace game
