#pragma once
// The animated hand of the tap hint.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class SkeletalAnimator;

class Pointer : public engine::Component {
public:
    /// Shows the hand somewhere in the middle of the screen (the middle 54 % of each axis), or inside
    /// `_area` when one is given (the open part of the level above the shop), and plays its tap once.
    void SetRandomPosition();
    /// Puts the hand at a screen point.
    void SetPosition(const engine::Vector3& position);
    static void Reflect(engine::TypeBuilder<Pointer>& t);

private:
    engine::Ref<SkeletalAnimator> _skeletalAnimator;
    engine::Ref<engine::RectTransform> _area;
};

}  // namespace game
