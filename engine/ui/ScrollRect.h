#pragma once
// A scroll view: dragging moves its content inside the viewport (horizontally, vertically or both);
// released, the content glides on (inertia) and springs back inside the bounds (elastic) or is held
// in them (clamped). The normalised position runs from 0 (left / bottom) to 1 (right / top).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    static void Reflect(TypeBuilder<ScrollRect>& t);

    /// Raised with the normalised position whenever the content moved.
    Event<Vector2> OnValueChanged;

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* r) { _content = r; }
    /// The visible area (itself when unset).
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* r) { _viewport = r; }
    bool Horizontal() const { return _horizontal; }
    bool Vertical() const { return _vertical; }
    void SetAxes(bool horizontal, bool vertical) {
        _horizontal = horizontal;
        _vertical = vertical;
    }
    void SetMovementType(MovementType m) { _movementType = m; }
    void SetInertia(bool on, float decelerationRate = 0.135f) {
        _inertia = on;
        _decelerationRate = decelerationRate;
    }
    void SetElasticity(float seconds) { _elasticity = seconds; }
    bool IsDragging() const { return _dragging; }
    const Vector2& Velocity() const { return _velocity; }
    void SetVelocity(const Vector2& v) { _velocity = v; }
    void StopMovement() { _velocity = {0, 0}; }

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(const Vector2& p);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    /// Glide and spring back by `dt` seconds (late update; tests drive it directly).
    void Step(float dt);

protected:
    void LateUpdate() override;

private:
    void SetNormalizedPosition(float value, int axis);
    UiRect ViewBounds() const;
    UiRect ContentBounds() const;
    Vector2 CalculateOffset(const Vector2& delta) const;
    void SetContentPosition(const Vector2& p);

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;

    Vector2 _velocity{0, 0};
    bool _dragging = false;
    Vector2 _pointerStart{0, 0};
    Vector2 _contentStart{0, 0};
    Vector2 _prevPosition{0, 0};
    bool _hasPrev = false;
};

}  // namespace engine
