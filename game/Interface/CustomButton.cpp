/*
 * Turns pointer events into the button's look and its actions. Press and release handle the look:
 * OnPointerDown applies the offset, sprite and squash, and Release takes them back, whether the
 * finger lifts or the button is disabled. The click is separate and runs the action list without
 * looking at `_pressed`. Awake must come first, as it finds the image whose sprite is swapped.
 */
#include "game/Interface/CustomButton.h"

#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Audio/GameSounds.h"
#include "game/Frame/DownAwaiter.h"

namespace game {

void CustomButton::Reflect(engine::TypeBuilder<CustomButton>& t) {
    t.Field("_clickedSprite", &CustomButton::_clickedSprite)
        .Field("_pressingDepth", &CustomButton::_pressingDepth)
        .Field("_actions", &CustomButton::_actions)
        .Field("_text", &CustomButton::_text)
        .Field("_squash", &CustomButton::_squash)
        .Field("_repeatWhileHeld", &CustomButton::_repeatWhileHeld)
        .Field("IgnorePress", &CustomButton::IgnorePress)
        .ValidateLinks([](const CustomButton& b, std::vector<std::string>& faults) {
            b._actions.Check("_actions", faults);
        })
        .Validate([](const CustomButton& b, std::vector<std::string>& faults) {
            // Below 0.5 a held button keeps more than half its height and stays under one and a
            // half times its width.
            if (b._squash < 0 || b._squash >= 0.5f) faults.push_back("_squash must be in [0, 0.5)");
        });
}

void CustomButton::Awake() {
    _buttonImage.Reset(GetComponent<engine::Image>());
    _selfRTransform.Reset(GetComponent<engine::RectTransform>());
}

void CustomButton::SetButton(const ActionList& events, const std::string& text) {
    _actions = events;
    SetButton(text);
}

void CustomButton::SetButton(const std::string& text) {
    // An empty text keeps the current label, so the actions can be replaced alone.
    if (!text.empty() && _text) _text->SetText(text);
}

std::string CustomButton::Label() const {
    return _text ? _text->GetText() : std::string();
}

void CustomButton::OnPointerDown(engine::PointerEventData& eventData) {
    // A second press while held is ignored. It would sink the button twice and store the clicked
    // sprite as the default one.
    if (IgnorePress || _pressed) return;
    _pressed = true;
    engine::Transform* t = transform();
    // Down along its own axes, so a tilted button sinks into its own face.
    _pressOffset = t->LocalRotation() * engine::Vector3(0, -_pressingDepth, 0);
    // The offset is kept rather than the old position, so if something else moves the button while
    // it is held, the release preserves that move.
    t->SetLocalPosition(t->LocalPosition() + _pressOffset);
    if (_clickedSprite && _buttonImage) {
        _defaultSprite = _buttonImage->GetSprite();
        _buttonImage->SetSprite(_clickedSprite);
    }
    if (_squash > 0) {
        engine::Tweens::Kill(t);
        _restScale = t->LocalScale();
        // At a rest scale of 1 and a squash of 0.08 this gives 1.08 wide and 0.92 high.
        const engine::Vector3 squashed(_restScale.x * (1 + _squash), _restScale.y * (1 - _squash), _restScale.z);
        // Real time: the pause panel's buttons are pressed while the game stands still.
        engine::Tweens::Scale(t, squashed, 0.07f).SetEase(engine::Ease::OutQuad).SetUpdate(true);
    }
    if (_repeatWhileHeld) DownAwaiter::Down(_actions, this, eventData);
}

void CustomButton::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    if (IgnorePress) return;
    Release();
}

void CustomButton::Release() {
    // Comes before the `_pressed` test, so the repeat is told to stop even when there is no press
    // to undo.
    DownAwaiter::Up(this);
    if (!_pressed) return;
    _pressed = false;
    engine::Transform* t = transform();
    t->SetLocalPosition(t->LocalPosition() - _pressOffset);
    if (_clickedSprite && _buttonImage) _buttonImage->SetSprite(_defaultSprite);
    if (_squash > 0) {
        engine::Tweens::Kill(t);
        engine::Tweens::Scale(t, _restScale, 0.22f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
}

void CustomButton::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (IgnorePress) return;
    // Recorded before the actions run, so anything they write to the log comes after the click
    // that caused it.
    engine::EventLog::Record("ButtonClicked", {{"name", gameObject()->Name()}});
    GameSounds::Play("ButtonClick");
    _actions.Invoke();
}

void CustomButton::OnDisable() {
    // A button switched off while held would otherwise come back sunk and squashed.
    if (_pressed) {
        // With a squash set, Release eases the scale back over 0.22 s. That tween is cut off here
        // and the scale is set at once.
        Release();
        engine::Tweens::Kill(transform());
        transform()->SetLocalScale(_restScale);
    }
}

}  // namespace game
