// Anchor and pivot arithmetic: the element's rectangle from its parent's, the local position written to
// the Transform (and read back when something moved it directly), world corners and pointer hits solved
// in the element's own plane so an element flattened in depth can still be hit.
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <limits>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::_anchorMin)
        .Field("anchorMax", &RectTransform::_anchorMax)
        .Field("pivot", &RectTransform::_pivot)
        .Field("anchoredPosition", &RectTransform::_anchoredPosition)
        .Field("sizeDelta", &RectTransform::_sizeDelta);
}

// Adds only the difference since the last layout write: with _written.x at 10 and the Transform
// now at 25, the anchored x grows by 15. Before the first write there is nothing to compare with.
void RectTransform::Sync() const {
    if (!_hasWritten || !gameObject()) return;
    const Vector3& p = transform()->LocalPosition();
    if (p.x != _written.x || p.y != _written.y) {
        _anchoredPosition += Vector2(p.x - _written.x, p.y - _written.y);
        _written = p;
    }
}

Vector2 RectTransform::AnchoredPosition() const {
    Sync();
    return _anchoredPosition;
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    Sync();
    _anchorMin = v;
    ApplyLayout();
}
void RectTransform::SetAnchorMax(const Vector2& v) {
    Sync();
    _anchorMax = v;
    ApplyLayout();
}
void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    Sync();
    _anchorMin = min;
    _anchorMax = max;
    ApplyLayout();
}
void RectTransform::SetPivot(const Vector2& v) {
    Sync();
    _pivot = v;
    ApplyLayout();
}
void RectTransform::SetAnchoredPosition(const Vector2& v) {
    // Without this, ApplyLayout's own Sync would add a pending outside move on top of the new
    // value.
    Sync();
    _anchoredPosition = v;
    ApplyLayout();
}
void RectTransform::SetSizeDelta(const Vector2& v) {
    Sync();
    _sizeDelta = v;
    ApplyLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const UiRect parent = ParentRect();
    const int a = axis == 0 ? 0 : 1;
    Vector2 s = _sizeDelta;
    // Inverts the size formula in Rect: for a wanted width of 300, a parent 1000 wide and anchors
    // 0 to 0.25, the delta is 300 - 250 = 50.
    s[a] = size - parent.Size()[a] * (_anchorMax[a] - _anchorMin[a]);
    SetSizeDelta(s);
}

UiRect RectTransform::ParentRect() const {
    Transform* parent = gameObject() ? transform()->Parent() : nullptr;
    if (!parent) return {};
    if (auto* r = parent->gameObject()->GetComponent<RectTransform>()) return r->Rect();
    return {};
}

UiRect RectTransform::Rect() const {
    Vector2 size;
    if (_driven) {
        size = _drivenSize;
    } else {
        const UiRect parent = ParentRect();
        size = parent.Size() * (_anchorMax - _anchorMin) + _sizeDelta;
    }
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::LocalPivotPosition() const {
    const UiRect parent = ParentRect();
    // With a parent spanning -400 to 400 and both anchors at x 0, the reference x is -400;
    // stretched anchors 0 to 1 with pivot 0.5 give 0.
    const Vector2 ref = parent.Min() + parent.Size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
    return ref + _anchoredPosition;
}

void RectTransform::ApplyLayout() {
    if (!gameObject() || _driven) return;
    // Only a parent rectangle gives anchors a meaning; elsewhere the Transform is left as it is.
    Transform* parent = transform()->Parent();
    if (!parent || !parent->gameObject()->GetComponent<RectTransform>()) return;
    Sync();
    const Vector2 p = LocalPivotPosition();
    Transform* t = transform();
    const Vector3 current = t->LocalPosition();
    const Vector3 next(p.x, p.y, current.z);
    if (next != current) t->SetLocalPosition(next);
    // Recorded even when the Transform already stood there, so Sync has a valid base.
    _written = next;
    _hasWritten = true;
}

void RectTransform::SetDrivenSize(const Vector2& size) {
    _driven = true;
    _drivenSize = size;
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const UiRect r = Rect();
    const Transform* t = transform();
    return {t->TransformPoint({r.x, r.y, 0}), t->TransformPoint({r.x, r.y + r.height, 0}),
            t->TransformPoint({r.x + r.width, r.y + r.height, 0}),
            t->TransformPoint({r.x + r.width, r.y, 0})};
}

Vector2 RectTransform::WorldToLocal(const Vector2& point) const {
    // Solved in the element's own plane: only the x and y axes of its matrix take part, so an element
    // whose depth scale is 0 (a clip that animates x and y only, after starting from nothing) is
    // still hit once it has grown back. The whole 3D inverse would be singular for it forever.
    const Matrix4& m = transform()->LocalToWorldMatrix();
    const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    const float det = a * d - b * c;
    if (!(std::abs(det) > 1e-12f)) return {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};
    const float x = point.x - m[3][0], y = point.y - m[3][1];
    return {(d * x - b * y) / det, (a * y - c * x) / det};
}

bool RectTransform::ContainsWorldPoint(const Vector2& point) const {
    return Rect().Contains(WorldToLocal(point));
}

}  // namespace engine
