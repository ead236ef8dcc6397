// The content tween's fields, and its start: kills any previous run, then starts the tween its kind names
// on its own object (a fade goes to a canvas group when there is one) with the ease, loops and delay set.
#include "engine/tween/TweenPlayer.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// These fields are the input of a run: Play reads them anew on each call, so a change takes effect
// at the next Play and not in a tween already running. Start leads to Play only when _playOnStart
// is set. The _tween handle keeps the current run so that the next Play or OnDestroy can end it.
void TweenPlayer::Reflect(TypeBuilder<TweenPlayer>& t) {
    t.Field("_kind", &TweenPlayer::_kind)
        .Field("_to", &TweenPlayer::_to)
        .Field("_duration", &TweenPlayer::_duration)
        .Field("_ease", &TweenPlayer::_ease)
        .Field("_loops", &TweenPlayer::_loops)
        .Field("_loopType", &TweenPlayer::_loopType)
        .Field("_delay", &TweenPlayer::_delay)
        .Field("_relative", &TweenPlayer::_relative)
        .Field("_ignoreTimeScale", &TweenPlayer::_ignoreTimeScale)
        .Field("_playOnStart", &TweenPlayer::_playOnStart);
}

void TweenPlayer::Start() {
    if (_playOnStart) Play();
}

void TweenPlayer::OnDestroy() {
    // Also ends a Float tween, whose lambdas hold this component.
    _tween.Kill();
}

void TweenPlayer::Play() {
    // Stops the old run where it stands, without completing it. The new tween captures its start
    // value when it first advances, so with _relative an offset of 10 replayed at 4 ends at 14.
    _tween.Kill();
    const Vector3 v3(_to.x, _to.y, _to.z);
    Transform* t = transform();
    switch (_kind) {
        case TweenKind::Move:
            _tween = Tweens::Move(t, v3, _duration);
            break;
        case TweenKind::LocalMove:
            _tween = Tweens::LocalMove(t, v3, _duration);
            break;
        case TweenKind::AnchorPos:
            _tween = Tweens::AnchorPos(GetComponent<RectTransform>(), {_to.x, _to.y}, _duration);
            break;
        case TweenKind::Scale:
            _tween = Tweens::Scale(t, v3, _duration);
            break;
        case TweenKind::Rotate:
            _tween = Tweens::Rotate(t, v3, _duration);
            break;
        case TweenKind::LocalRotate:
            _tween = Tweens::LocalRotate(t, v3, _duration);
            break;
        case TweenKind::Fade:
            if (auto* g = GetComponent<CanvasGroup>())
                _tween = Tweens::Fade(g, _to.x, _duration);
            else
                _tween = Tweens::Fade(GetComponent<Graphic>(), _to.x, _duration);
            break;
        case TweenKind::Tint:
            _tween = Tweens::Tint(GetComponent<Graphic>(), {_to.x, _to.y, _to.z, _to.w}, _duration);
            break;
        case TweenKind::Fill:
            _tween = Tweens::Fill(GetComponent<Image>(), _to.x, _duration);
            break;
        case TweenKind::Float:
            // _value is not reset between runs: with _to.x at 5 the first run goes from 0 to 5,
            // and the next starts at 5.
            _tween = Tweens::Float([this] { return _value; }, [this](float v) { _value = v; }, _to.x,
                                   _duration, this);
            break;
    }
    // The new tween has not advanced yet, so these settings, _relative above all, are in place
    // before its start value is captured.
    _tween.SetEase(_ease)
        .SetLoops(_loops, _loopType)
        .SetDelay(_delay)
        .SetRelative(_relative)
        .SetUpdate(_ignoreTimeScale);
}

}  // namespace engine
