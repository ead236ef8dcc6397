#pragma once
// The animated hand of the tap hint.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class SkeletalAnimator;

class Pointer : public engine::Component {
public:
    /// Shows the hand somewhere in the middle of the screen (the middle 54 % of each axis) and
    /// plays its tap once.
    void SetRandomPosition();
    /// Puts the hand at a screen point.
    void SetPosition(const engine::Vector3& position);
    static void Reflect(engine::TypeBuilder<Pointer>& t);

private:
    engine::Ref<SkeletalAnimator> _skeletalAnimator;
};

}  // namespace game
