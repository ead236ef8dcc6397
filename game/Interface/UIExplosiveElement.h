#pragma once
// One flying icon of a burst: it pops out around the start point, then flies to its goal and is gone.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class UIExplosiveElement : public engine::Component {
public:
    void SetParent(engine::Transform* parent);
    void MoveFirst(const engine::Vector3& endPoint, engine::Ease ease, float duration);
    void MoveSecond(const engine::Vector3& endPoint, engine::Ease ease, float duration);
    static void Reflect(engine::TypeBuilder<UIExplosiveElement>&) {}
};

}  // namespace game
