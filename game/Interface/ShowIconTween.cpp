/*
 * Reads the icon's current local pose as the goal, jumps it to a biased pose and tweens it back,
 * all within `_duration`.
 */
#include "game/Interface/ShowIconTween.h"

#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void ShowIconTween::Reflect(engine::TypeBuilder<ShowIconTween>& t) {
    t.Field("_biasScale", &ShowIconTween::_biasScale)
        .Field("_biasRotation", &ShowIconTween::_biasRotation)
        .Field("_bias", &ShowIconTween::_bias)
        .Field("_duration", &ShowIconTween::_duration)
        .Field("_ease", &ShowIconTween::_ease)
        .Field("_canvasGroup", &ShowIconTween::_canvasGroup);
}

void ShowIconTween::Show() {
    engine::Transform* t = transform();
    // Must run while the icon rests in its final place, because whatever pose it has now becomes
    // the goal.
    _targetPoistion = t->LocalPosition();
    _targetRotation = t->LocalEulerAngles();
    _targetSacle = t->LocalScale();
    // The bias is added to the position, while the rotation and scale biases replace the values:
    // with the defaults an icon at y 100 starts at y 40, turned to -40 about z, at 0.3 size.
    t->SetLocalPosition(_targetPoistion + _bias);
    t->SetLocalEulerAngles(_biasRotation);
    t->SetLocalScale(_biasScale);
    engine::Tweens::LocalMove(t, _targetPoistion, _duration).SetEase(_ease);
    engine::Tweens::LocalRotate(t, _targetRotation, _duration).SetEase(_ease);
    engine::Tweens::Scale(t, _targetSacle, _duration).SetEase(_ease);
    if (_canvasGroup) {
        _canvasGroup->SetAlpha(0);
        engine::Tweens::Fade(_canvasGroup.Get(), 1, _duration).SetEase(_ease);
    }
}

}  // namespace game
