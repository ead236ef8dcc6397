#pragma once
// Interface layout of one element: anchors in the parent's rectangle, a pivot, an anchored position
// and a size delta, as interface designers know them. The element's Transform keeps the rotation,
// the scale and the resulting local position (the pivot in the parent's space); moving the Transform
// directly (a tween, a game script) is read back into the anchored position.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

template <class T>
class TypeBuilder;

class RectTransform final : public Component {
public:
    static void Reflect(TypeBuilder<RectTransform>& t);

    const Vector2& AnchorMin() const { return _anchorMin; }
    const Vector2& AnchorMax() const { return _anchorMax; }
    const Vector2& Pivot() const { return _pivot; }
    /// Pivot position relative to the anchors' reference point.
    Vector2 AnchoredPosition() const;
    const Vector2& SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(const Vector2& v);
    void SetAnchorMax(const Vector2& v);
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetPivot(const Vector2& v);
    void SetAnchoredPosition(const Vector2& v);
    void SetSizeDelta(const Vector2& v);
    /// Sets the width (axis 0) or height (axis 1) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    /// The rectangle in its own local space (pivot at the origin).
    UiRect Rect() const;
    /// The parent's rectangle in the parent's local space (the canvas for a canvas root).
    UiRect ParentRect() const;
    /// Corners in world space: lower-left, upper-left, upper-right, lower-right. For a screen canvas
    /// world space is screen pixels (origin lower-left).
    std::array<Vector3, 4> WorldCorners() const;
    /// Whether a world point (a screen pixel for screen canvases) lies inside the rectangle.
    bool ContainsWorldPoint(const Vector2& point) const;
    /// World point to a point in the rectangle's local space.
    Vector2 WorldToLocal(const Vector2& point) const;

    /// Writes the local position from the layout values (the layout pass calls it every frame).
    void ApplyLayout();
    /// Drives the rectangle from a canvas (size in canvas units; the canvas positions the Transform).
    void SetDrivenSize(const Vector2& size);

protected:
    /// Placed at once, so scripts and tweens starting this frame read laid-out positions.
    void Awake() override { ApplyLayout(); }
    void OnTransformParentChanged() override { ApplyLayout(); }

private:
    void Sync() const;  // take in moves made through the Transform
    Vector2 LocalPivotPosition() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    mutable Vector2 _anchoredPosition{0, 0};
    Vector2 _sizeDelta{100, 100};
    mutable Vector3 _written{0};  // local position last written by the layout
    mutable bool _hasWritten = false;
    bool _driven = false;
    Vector2 _drivenSize{0, 0};
};

}  // namespace engine
