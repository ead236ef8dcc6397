/*
 * Builds one endless yoyo sequence in Start, running from the target point to the place the
 * element had at that moment; Play starts it when `_playOnStart` is off.
 */
#include "game/Interface/PingPongMoveTween.h"

#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void PingPongMoveTween::Reflect(engine::TypeBuilder<PingPongMoveTween>& t) {
    t.Field("_targetPoint", &PingPongMoveTween::_targetPoint)
        .Field("_duration", &PingPongMoveTween::_duration)
        .Field("_playOnStart", &PingPongMoveTween::_playOnStart);
}

void PingPongMoveTween::Start() {
    engine::Transform* t = transform();
    _startPosition = t->LocalPosition();
    const engine::Vector3 from = _targetPoint ? _targetPoint->LocalPosition() : _startPosition;
    t->SetLocalPosition(from);
    _pingPoingAnimation = engine::Tweens::NewSequence();
    // One leg takes half of `_duration`: at 1 s the element needs 0.5 s each way. With no target
    // point both ends are equal and it stays put.
    _pingPoingAnimation.Append(engine::Tweens::LocalMove(t, _startPosition, _duration * 0.5f));
    _pingPoingAnimation.SetLoops(-1, engine::LoopType::Yoyo).SetAutoKill(false).SetTarget(t);
    if (!_playOnStart) _pingPoingAnimation.Pause();
}

}  // namespace game
