/*
 * Runs an endless yoyo scale tween on the element's transform, started by Start or a later
 * OnEnable and killed by OnDisable, since it has no end of its own.
 */
#include "game/Interface/PingPongScaleTween.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void PingPongScaleTween::Reflect(engine::TypeBuilder<PingPongScaleTween>& t) {
    t.Field("_duration", &PingPongScaleTween::_duration)
        .Field("_scaleLimits", &PingPongScaleTween::_scaleLimits)
        .Field("_ease", &PingPongScaleTween::_ease);
}

void PingPongScaleTween::Play() {
    engine::Transform* t = transform();
    // Ends tweens already running on this transform, so repeated calls don't stack loops. With the
    // defaults the scale goes from 0.95 to 1.05 in 0.6 s and back in another 0.6 s.
    engine::Tweens::Kill(t);
    t->SetLocalScale(engine::Vector3(_scaleLimits.Min));
    engine::Tweens::Scale(t, _scaleLimits.Max, _duration).SetEase(_ease).SetLoops(-1, engine::LoopType::Yoyo);
}

void PingPongScaleTween::Start() {
    _started = true;
    if (gameObject()->ActiveInHierarchy()) Play();
}

void PingPongScaleTween::OnEnable() {
    // The first enable comes before Start, which plays it; later enables play it again.
    if (_started) Play();
}

void PingPongScaleTween::OnDisable() {
    engine::Tweens::Kill(transform());
}

}  // namespace game
