/*
 * Builds one reusable sequence in Start and plays it forwards to show the element and backwards to
 * hide it. The position found at Start is the place where the slide ends.
 */
#include "game/Interface/LocalBiasTween.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/Interface/SlideTween.h"

namespace game {

void LocalBiasTween::Reflect(engine::TypeBuilder<LocalBiasTween>& t) {
    t.Field("_startBias", &LocalBiasTween::_startBias)
        .Field("_hideScale", &LocalBiasTween::_hideScale)
        .Field("_showScale", &LocalBiasTween::_showScale)
        .Field("duration", &LocalBiasTween::duration)
        .Field("_atStartPosition", &LocalBiasTween::_atStartPosition)
        .Field("_deactivateOnHide", &LocalBiasTween::_deactivateOnHide);
}

void LocalBiasTween::Start() {
    engine::Transform* t = transform();
    // Must be read before the element is moved to its offset below, or the slide would end at the
    // offset.
    _defaultPosition = t->LocalPosition();
    _startPosition = SlideStart(_defaultPosition, _startBias);
    _aniamationTween = engine::Tweens::NewSequence();
    _aniamationTween.Append(engine::Tweens::Scale(t, _showScale, duration))
        .Join(engine::Tweens::LocalMove(t, _defaultPosition, duration));
    // The sequence has to outlive its first run, because Show and Hide replay it, and it must not
    // play before Show asks.
    _aniamationTween.SetAutoKill(false).SetTarget(t).Pause();
    if (_atStartPosition) t->SetLocalPosition(_startPosition);
    if (_deactivateOnHide) gameObject()->SetActive(false);
}

void LocalBiasTween::Show() {
    _aniamationTween.Restart();
    // Switched on last, so the object ends up active whatever happened during Restart.
    gameObject()->SetActive(true);
}

void LocalBiasTween::Hide() {
    engine::Ref<engine::GameObject> object(gameObject());
    const bool deactivate = _deactivateOnHide;
    // The object is switched off only when the sequence is back at its start, so the slide out
    // stays visible: with the default duration, for 0.4 seconds. The callback holds copies and
    // does not touch this component.
    _aniamationTween.OnRewind([object, deactivate] {
        if (deactivate && object) object->SetActive(false);
    });
    _aniamationTween.PlayBackwards();
}

void LocalBiasTween::OnDestroy() {
    engine::Tweens::Kill(transform());
    _aniamationTween.Kill();
}

}  // namespace game
