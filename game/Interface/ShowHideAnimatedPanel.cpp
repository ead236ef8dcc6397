#include "game/Interface/ShowHideAnimatedPanel.h"

#include "engine/animation/Animator.h"
#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "game/Interface/GameplayIneterface.h"

namespace game {

void ShowHideAnimatedPanel::Reflect(engine::TypeBuilder<ShowHideAnimatedPanel>& t) {
    t.Base<ShowHidePanel>()
        .Field("WhenUpdate", &ShowHideAnimatedPanel::WhenUpdate)
        .Field("_animator", &ShowHideAnimatedPanel::_animator)
        .Field("_centerPoint", &ShowHideAnimatedPanel::_centerPoint);
}

void ShowHideAnimatedPanel::Awake() {
    ShowHidePanel::Awake();
    if (!_animator) return;
    _showHash = engine::Animator::StringToHash("Show");
    _hideHash = engine::Animator::StringToHash("Hide");
    _animator->Play(_showHash, 0, 0.0f);
    _animator->SetSpeed(0);
}

void ShowHideAnimatedPanel::Show() {
    if (IsShown) return;
    ShowHidePanel::Show();
    if (_centerPoint) transform()->SetPosition(_centerPoint->Position());
    // The gameplay layer goes away under any animated panel, whatever the panel's own flag says.
    if (GameplayIneterface* gi = GameplayIneterface::Instance()) gi->Hide();
    if (_animator) {
        _animator->Play(_hideHash, 0, 1.0f);
        _animator->SetSpeed(1);
        // A hide asked for in this same frame would still be pending and take the panel out again
        // right after it came in: shown means shown.
        _animator->ResetTrigger(_hideHash);
        _animator->SetTrigger(_showHash);
    }
}

void ShowHideAnimatedPanel::Hide() {
    if (!IsShown) return;
    if (_inSide) {
        HideToSideFromSide();
        return;
    }
    ShowHidePanel::Hide();
    if (_animator) {
        _animator->SetSpeed(1);
        _animator->ResetTrigger(_showHash);
        _animator->SetTrigger(_hideHash);
    }
}

void ShowHideAnimatedPanel::ShowEmmidiete() {
    if (_animator) {
        _animator->SetSpeed(1);
        _animator->Play(engine::Animator::StringToHash("Show"), 0, 1.0f);
    }
    CallShown();
}

void ShowHideAnimatedPanel::ShowFromSide() {
    _inSide = true;
    if (_animator) {
        _animator->Play("Show From Side", 0, 0.0f);
        _animator->SetSpeed(1);
    }
    CallShown();
}

void ShowHideAnimatedPanel::HideToSideFromSide() {
    _inSide = false;
    if (_animator) {
        _animator->Play("Hide To Side", 0, 0.0f);
        _animator->SetSpeed(1);
    }
}

}  // namespace game
