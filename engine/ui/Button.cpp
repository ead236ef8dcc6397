// The button's press feedback and click: scales and tints its graphic while held and restores both on
// release or disable; a click fires OnClick under the runtime's guard only while it is interactable.
#include "engine/ui/Button.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

// Registers the four settings alone; the pressed and hovered flags and the rest scale and colour
// are live state, filled in by the pointer events.
void Button::Reflect(TypeBuilder<Button>& t) {
    t.Field("interactable", &Button::_interactable)
        .Field("pressScale", &Button::_pressScale)
        .Field("pressedTint", &Button::_pressedTint)
        .Field("targetGraphic", &Button::_targetGraphic);
}

bool Button::IsInteractable() const {
    return _interactable && CanvasGroup::InteractableFor(gameObject());
}

void Button::OnPointerDown(PointerEventData&) {
    // A second press while held would store the shrunken scale as the rest one: 0.94 * 0.94 leaves
    // the button at about 0.88 for good.
    if (!IsInteractable() || _pressed) return;
    _pressed = true;
    _restScale = transform()->LocalScale();
    transform()->SetLocalScale(_restScale * _pressScale);
    Graphic* g = _targetGraphic ? _targetGraphic.Get() : GetComponent<Graphic>();
    if (g) {
        // Keeps the fallback graphic, so Release restores the same one that was tinted.
        _targetGraphic = g;
        _restColor = g->GetColor();
        g->SetColor({_restColor.r * _pressedTint.r, _restColor.g * _pressedTint.g,
                     _restColor.b * _pressedTint.b, _restColor.a * _pressedTint.a});
    }
}

// Does not ask IsInteractable, so a button switched off while held still gets its look back; the
// flag makes repeated calls harmless.
void Button::Release() {
    if (!_pressed) return;
    _pressed = false;
    transform()->SetLocalScale(_restScale);
    if (Graphic* g = _targetGraphic.Get()) g->SetColor(_restColor);
}

void Button::OnPointerUp(PointerEventData&) {
    Release();
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    Runtime::Get().Guard(this, "OnClick", [&] { OnClick.Invoke(); });
}

void Button::OnPointerEnter(PointerEventData&) {
    _hovered = true;
}
void Button::OnPointerExit(PointerEventData&) {
    _hovered = false;
}
// ExecuteEvents skips disabled components, so no pointer-up or exit would arrive later to undo
// these.
void Button::OnDisable() {
    Release();
    _hovered = false;
}

}  // namespace engine
