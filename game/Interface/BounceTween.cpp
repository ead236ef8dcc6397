/*
 * Builds one three-step scale sequence in Awake and keeps it for the component's life. Show
 * restarts it and Hide plays it backwards, so both depend on Awake having run. OnDestroy kills it,
 * since it doesn't end by itself.
 */
#include "game/Interface/BounceTween.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void BounceTween::Reflect(engine::TypeBuilder<BounceTween>& t) {
    t.Field("_ease", &BounceTween::_ease)
        .Field("_targetScale", &BounceTween::_targetScale)
        .Field("_bounceScale", &BounceTween::_bounceScale)
        .Field("_bounceDuration", &BounceTween::_bounceDuration)
        .Field("_endScaleDuration", &BounceTween::_endScaleDuration)
        .Field("_hideOnAwake", &BounceTween::_hideOnAwake)
        .Field("_playOnAwake", &BounceTween::_playOnAwake)
        .Field("_deactivateOnHide", &BounceTween::_deactivateOnHide);
}

void BounceTween::Awake() {
    engine::Transform* t = transform();
    _bouncAnimationShow = engine::Tweens::NewSequence();
    _bouncAnimationShow.Append(engine::Tweens::Scale(t, 0.0f, 0.1f))
        .Append(engine::Tweens::Scale(t, _bounceScale, _bounceDuration))
        .Append(engine::Tweens::Scale(t, _targetScale, _endScaleDuration));
    // Auto-kill is off so that the finished sequence can still be restarted or reversed. It is
    // paused to wait for Show, unless `_playOnAwake` starts it below.
    _bouncAnimationShow.SetEase(_ease).SetAutoKill(false).SetTarget(t).Pause();
    if (_hideOnAwake) t->SetLocalScale(engine::Vector3(0));
    if (_playOnAwake) _bouncAnimationShow.Play();
}

void BounceTween::Start() {
    if (_deactivateOnHide) gameObject()->SetActive(false);
}

void BounceTween::Show() {
    gameObject()->SetActive(true);
    _bouncAnimationShow.Restart();
}

void BounceTween::Hide() {
    engine::Ref<engine::GameObject> object(gameObject());
    const bool deactivate = _deactivateOnHide;
    // Switching off waits until the sequence is back at its start, so the shrink is seen. The
    // callback holds a reference to the object and a copy of the flag, not the component itself.
    _bouncAnimationShow.OnRewind([object, deactivate] {
        if (deactivate && object) object->SetActive(false);
    });
    _bouncAnimationShow.PlayBackwards();
}

void BounceTween::OnDestroy() {
    _bouncAnimationShow.Kill();
}

}  // namespace game
