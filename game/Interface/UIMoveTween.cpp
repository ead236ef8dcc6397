/*
 * Slides and scales an element between a shown pose and a hidden one. Prepare builds a paused show
 * sequence and a paused hide sequence once; Show and Hide then restart one and pause the other, as
 * both drive the same transform. `_isShown` holds the last request and filters repeats.
 */
#include "game/Interface/UIMoveTween.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/Interface/SlideTween.h"

namespace game {

void UIMoveTween::Reflect(engine::TypeBuilder<UIMoveTween>& t) {
    t.Field("_moveEase", &UIMoveTween::_moveEase)
        .Field("_startBias", &UIMoveTween::_startBias)
        .Field("_hideScale", &UIMoveTween::_hideScale)
        .Field("_showScale", &UIMoveTween::_showScale)
        .Field("duration", &UIMoveTween::duration)
        .Field("_local", &UIMoveTween::_local)
        .Field("_atStartPosition", &UIMoveTween::_atStartPosition)
        .Field("_deactivateOnHide", &UIMoveTween::_deactivateOnHide)
        .Field("_inintAfterStart", &UIMoveTween::_inintAfterStart);
}

void UIMoveTween::EarlyStart() {
    // The flag picks which start step reads the default position; a Show that comes earlier
    // prepares on its own.
    if (!_inintAfterStart) Prepare();
}

void UIMoveTween::LateStart() {
    if (_inintAfterStart) Prepare();
}

engine::Vector3 UIMoveTween::Position() const {
    return _local ? transform()->LocalPosition() : transform()->Position();
}

void UIMoveTween::Prepare() {
    if (_prepared) return;
    _prepared = true;
    engine::Transform* t = transform();
    // The place the element has now becomes its shown place for good, so it must stand there
    // before the first Prepare.
    _defaultPosition = Position();
    _startPosition = SlideStart(_defaultPosition, _startBias);
    auto move = [this, t](const engine::Vector3& to) {
        return _local ? engine::Tweens::LocalMove(t, to, duration) : engine::Tweens::Move(t, to, duration);
    };
    _showAniamationTween = engine::Tweens::NewSequence();
    _showAniamationTween.Append(engine::Tweens::Scale(t, _showScale, duration)).Join(move(_defaultPosition));
    // Auto-kill is off so that the finished sequence can be restarted.
    _showAniamationTween.SetUpdate(true).SetAutoKill(false).SetTarget(t).Pause();
    _hideAniamationTween = engine::Tweens::NewSequence();
    _hideAniamationTween.Append(engine::Tweens::Scale(t, _hideScale, duration)).Join(move(_startPosition));
    _hideAniamationTween.SetUpdate(true).SetAutoKill(false).SetTarget(t).Pause();
    engine::Ref<engine::GameObject> object(gameObject());
    _hideAniamationTween.OnComplete([this, object] {
        // A Show during the slide-out has set the flag again, and the object must then stay on.
        if (object && _deactivateOnHide && !_isShown) object->SetActive(false);
    });
    if (_atStartPosition) {
        if (_local)
            t->SetLocalPosition(_startPosition);
        else
            t->SetPosition(_startPosition);
        t->SetLocalScale(_hideScale);
        _isShown = false;
    }
    if (_deactivateOnHide) gameObject()->SetActive(false);
}

void UIMoveTween::Show(bool emmidiete) {
    if (_isShown && !emmidiete) return;
    // Must come first: Prepare can clear the flag and switch the object off, which the next two
    // lines undo.
    Prepare();
    _isShown = true;
    gameObject()->SetActive(true);
    _hideAniamationTween.Pause();
    _showAniamationTween.Restart();
}

void UIMoveTween::Hide() {
    if (!_isShown) return;
    Prepare();
    _isShown = false;
    _showAniamationTween.Pause();
    _hideAniamationTween.Restart();
}

void UIMoveTween::OnDestroy() {
    engine::Tweens::Kill(transform());
    _showAniamationTween.Kill();
    // This sequence's completion callback captures `this`, so it must not outlive the component.
    _hideAniamationTween.Kill();
}

}  // namespace game
