#pragma once
// Bobs an element between a target point and its own place, forever (hints, arrows).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class PingPongMoveTween : public engine::Component {
public:
    void Play() { _pingPoingAnimation.Play(); }
    const engine::Sequence& Animation() const { return _pingPoingAnimation; }
    static void Reflect(engine::TypeBuilder<PingPongMoveTween>& t);

protected:
    void Start() override;
    void OnDestroy() override { _pingPoingAnimation.Kill(); }

private:
    engine::Ref<engine::Transform> _targetPoint;
    float _duration = 1;
    bool _playOnStart = true;
    engine::Vector3 _startPosition{0};
    engine::Sequence _pingPoingAnimation;
};

}  // namespace game
