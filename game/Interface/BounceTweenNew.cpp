/*
 * Shows and hides an element by its scale, with a new two-step sequence for each run. `_isShown`
 * flips when a run starts, so a repeated call in the same direction is ignored while an opposite
 * one can cut in. `_inProcess` stays set until the completion callback, and tells the next call to
 * kill the tweens still working on the transform.
 */
#include "game/Interface/BounceTweenNew.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void BounceTweenNew::Reflect(engine::TypeBuilder<BounceTweenNew>& t) {
    t.Field("_shownScale", &BounceTweenNew::_shownScale)
        .Field("_showEase", &BounceTweenNew::_showEase)
        .Field("_showDuration", &BounceTweenNew::_showDuration)
        .Field("_hideEase", &BounceTweenNew::_hideEase)
        .Field("_hiddenScale", &BounceTweenNew::_hiddenScale)
        .Field("_hideDuration", &BounceTweenNew::_hideDuration)
        .Field("_bounceStrength", &BounceTweenNew::_bounceStrength)
        .Field("_bounceDuration", &BounceTweenNew::_bounceDuration)
        .Field("_hideOnAwake", &BounceTweenNew::_hideOnAwake)
        .Field("_deactivateOnHide", &BounceTweenNew::_deactivateOnHide)
        .Validate([](const BounceTweenNew& b, std::vector<std::string>& faults) {
            // The first step of a run lasts the whole duration minus the bounce, so a longer
            // bounce would give it a negative length.
            if (b._bounceDuration > b._showDuration || b._bounceDuration > b._hideDuration)
                faults.push_back("_bounceDuration must not be longer than _showDuration or _hideDuration");
        });
}

void BounceTweenNew::Awake() {
    if (_hideOnAwake) {
        transform()->SetLocalScale(_hiddenScale);
        _isShown = false;
        if (_deactivateOnHide) gameObject()->SetActive(false);
    } else {
        // The scale is left as the scene has it. Counting the element as shown makes a Show before
        // the first Hide do nothing.
        _isShown = true;
    }
}

void BounceTweenNew::Show() {
    if (_isShown) return;
    engine::Transform* t = transform();
    if (_inProcess) engine::Tweens::Kill(t);
    // The end of an earlier hide, or Awake, may have switched the object off.
    if (_deactivateOnHide) gameObject()->SetActive(true);
    _sequence.Kill();
    _inProcess = true;
    engine::Ref<BounceTweenNew> self(this);
    // Absolute targets: read relatively, the steps would add up (1.2 + 1 = 2.2 on a show) and a
    // hide would never shrink, so the element would neither settle at its size nor go away.
    _sequence = engine::Tweens::NewSequence();
    // With the default values the scale goes to 1.2 in 0.75 s, then settles at 1 in the last 0.25
    // s.
    _sequence.Append(engine::Tweens::Scale(t, _shownScale * _bounceStrength, _showDuration - _bounceDuration))
        .Append(engine::Tweens::Scale(t, _shownScale, _bounceDuration));
    _sequence.SetEase(_showEase).SetTarget(t).OnComplete([self] {
        // The component may be gone by the time the sequence completes.
        if (!self) return;
        self->_inProcess = false;
        self->_sequence.Kill();
    });
    _isShown = true;
}

void BounceTweenNew::Hide() {
    if (!_isShown) return;
    engine::Transform* t = transform();
    if (_inProcess) engine::Tweens::Kill(t);
    _sequence.Kill();
    _inProcess = true;
    engine::Ref<BounceTweenNew> self(this);
    _sequence = engine::Tweens::NewSequence();
    // Swells first, as Show does, then shrinks: with the defaults to 1.2 in 0.75 s and down to 0
    // in 0.25 s.
    _sequence.Append(engine::Tweens::Scale(t, _shownScale * _bounceStrength, _hideDuration - _bounceDuration))
        .Append(engine::Tweens::Scale(t, _hiddenScale, _bounceDuration));
    _sequence.SetEase(_hideEase).SetTarget(t).OnComplete([self] {
        if (!self) return;
        self->_inProcess = false;
        self->_sequence.Kill();
        // Done only on completion, so the object stays visible through the whole shrink.
        if (self->_deactivateOnHide) self->gameObject()->SetActive(false);
    });
    _isShown = false;
}

void BounceTweenNew::OnDestroy() {
    _sequence.Kill();
}

}  // namespace game
