#pragma once
// A clickable element with press feedback: it shrinks a little and darkens while held, and raises
// OnClick when released over itself without having dragged. Not interactable (its own flag or a
// canvas group above) it still takes the pointer (blocking what is behind) but does nothing.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

template <class T>
class TypeBuilder;

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    static void Reflect(TypeBuilder<Button>& t);

    /// Raised on a click.
    Event<> OnClick;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool v) { _interactable = v; }
    /// Its own flag and every canvas group above it.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }
    bool IsHovered() const { return _hovered; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    void OnDisable() override;

private:
    void Release();
    bool _interactable = true;
    float _pressScale = 0.94f;
    Color _pressedTint{0.85f, 0.85f, 0.85f, 1};
    Ref<Graphic> _targetGraphic;
    bool _pressed = false;
    bool _hovered = false;
    Vector3 _restScale{1};
    Color _restColor;
};

}  // namespace engine
