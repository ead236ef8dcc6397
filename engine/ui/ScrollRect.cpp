// The scroll view's motion, stepped in real time so it scrolls while the game is paused: rubber-banded drag
// past the bounds, decaying inertia, a damped spring back inside (elastic) or a hard clamp (clamped), and
// the normalised position both ways (content smaller than the view rests at its pivot's side).
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Places a content rectangle against a viewport by taking both boxes in the viewport's local space
// and adding corrections to the content's anchored position. A drag sets the position from where
// it began, while between drags Step moves it by _velocity. Both paths get their correction from
// CalculateOffset and write through SetContentPosition, which raises the event. During a drag Step
// leaves the position alone and measures the speed the glide starts from after release, so it has
// to keep running then too.
void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
    t.Field("content", &ScrollRect::_content)
        .Field("viewport", &ScrollRect::_viewport)
        .Field("horizontal", &ScrollRect::_horizontal)
        .Field("vertical", &ScrollRect::_vertical)
        .Field("movementType", &ScrollRect::_movementType)
        .Field("elasticity", &ScrollRect::_elasticity)
        .Field("inertia", &ScrollRect::_inertia)
        .Field("decelerationRate", &ScrollRect::_decelerationRate);
}

namespace {
// Turns an overshoot into the smaller distance shown, which grows ever more slowly and stays below
// viewSize. With a view of 400 and an overshoot of 100, 1 - 1 / 1.1375 is about 0.121, so the
// content moves about 48 past the edge. The sign follows overStretch.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}
// Critically damped spring toward `target` reaching it in about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    // From rest, 100 away from the target, with smoothTime 0.1 and dt 0.02: omega is 20, e about
    // 0.67 and temp 40, so about 94 of the distance is left and the velocity becomes about -536.
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step passed the target from either side; it then lands exactly on the target
    // with no speed left, so the spring can't swing back and forth.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}
}  // namespace

RectTransform* ScrollRect::Viewport() const {
    RectTransform* v = _viewport.Get();
    return v ? v : GetComponent<RectTransform>();
}

UiRect ScrollRect::ViewBounds() const {
    RectTransform* v = Viewport();
    return v ? v->Rect() : UiRect{};
}

UiRect ScrollRect::ContentBounds() const {
    RectTransform* c = _content.Get();
    RectTransform* v = Viewport();
    if (!c || !v) return {};
    // Starts inside out so the first corner sets both ends. Taking all corners gives an upright
    // box even if the content is rotated or scaled relative to the viewport.
    Vector2 lo(1e30f), hi(-1e30f);
    for (const Vector3& w : c->WorldCorners()) {
        const Vector2 p = v->WorldToLocal({w.x, w.y});
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Returns the correction that would bring the content back inside if it were first moved by
// `delta`; zero means it fits. With a view from 0 to 400 and content starting at -20, a delta of
// 50 puts its start at 30, so the offset is -30.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset(0, 0);
    if (_movementType == MovementType::Unrestricted) return offset;
    const UiRect view = ViewBounds();
    UiRect content = ContentBounds();
    const Vector2 pivot = _content ? _content->Pivot() : Vector2(0.5f);
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !_horizontal) || (a == 1 && !_vertical)) continue;
        float min = content.Min()[a] + delta[a];
        float size = content.Size()[a];
        // Content smaller than the view rests at its pivot's side of the view.
        if (size < view.Size()[a]) {
            // Widens the box to the view's size, sharing the slack by the pivot. Content of 100 in
            // a view of 400 with pivot 1 rests at 300: 300 - 300 gives 0, so no correction is due.
            min -= (view.Size()[a] - size) * pivot[a];
            size = view.Size()[a];
        }
        const float max = min + size;
        if (min > view.Min()[a])
            offset[a] = view.Min()[a] - min;
        else if (max < view.Max()[a])
            offset[a] = view.Max()[a] - max;
    }
    return offset;
}

void ScrollRect::SetContentPosition(const Vector2& p) {
    RectTransform* c = _content.Get();
    if (!c) return;
    Vector2 cur = c->AnchoredPosition();
    Vector2 next = cur;
    if (_horizontal) next.x = p.x;
    if (_vertical) next.y = p.y;
    // An unchanged position raises no event, so a content at rest stays silent although Step runs
    // again and again.
    if (next != cur) {
        c->SetAnchoredPosition(next);
        OnValueChanged.Invoke(NormalizedPosition());
    }
}

Vector2 ScrollRect::NormalizedPosition() const {
    const UiRect view = ViewBounds();
    const UiRect content = ContentBounds();
    Vector2 out(0, 0);
    for (int a = 0; a < 2; ++a) {
        // The distance the content can travel. For content of 1000 in a view of 400 it is 600, so
        // content starting 150 before the view reads 0.25. Overshoot reads below 0 or above 1.
        const float room = content.Size()[a] - view.Size()[a];
        if (room <= 0)
            out[a] = view.Min()[a] > content.Min()[a] ? 1.0f : 0.0f;
        else
            out[a] = (view.Min()[a] - content.Min()[a]) / room;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(const Vector2& p) {
    SetNormalizedPosition(p.x, 0);
    SetNormalizedPosition(p.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = _content.Get();
    if (!c) return;
    const UiRect view = ViewBounds();
    const UiRect content = ContentBounds();
    const float room = content.Size()[axis] - view.Size()[axis];
    // The inverse of NormalizedPosition: a value of 0.25 with a room of 600 puts the content's
    // start 150 before the view's. The value isn't clamped.
    const float wantedMin = view.Min()[axis] - value * room;
    const float delta = wantedMin - content.Min()[axis];
    if (std::fabs(delta) < 1e-4f) return;
    Vector2 pos = c->AnchoredPosition();
    pos[axis] += delta;
    c->SetAnchoredPosition(pos);
    _velocity[axis] = 0;
    OnValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    _velocity = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* v = Viewport();
    if (!v || !_content) return;
    _pointerStart = v->WorldToLocal(e.position);
    _contentStart = _content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* v = Viewport();
    if (!_dragging || !v || !_content) return;
    const Vector2 cursor = v->WorldToLocal(e.position);
    // Built from the whole travel since OnBeginDrag, not from the last event, so rubber banding
    // doesn't add up over successive events.
    Vector2 position = _contentStart + (cursor - _pointerStart);
    const Vector2 offset = CalculateOffset(position - _content->AnchoredPosition());
    position += offset;
    if (_movementType == MovementType::Elastic) {
        const UiRect view = ViewBounds();
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) position[a] -= RubberDelta(offset[a], view.Size()[a]);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

void ScrollRect::LateUpdate() {
    Step(Time::UnscaledDeltaTime());
}

void ScrollRect::Step(float dt) {
    RectTransform* c = _content.Get();
    if (!c || dt <= 0) return;
    const Vector2 offset = CalculateOffset({0, 0});
    Vector2 position = c->AnchoredPosition();
    // Skipped while dragging, or the spring would pull against the pointer.
    if (!_dragging && (offset != Vector2(0, 0) || _velocity != Vector2(0, 0))) {
        for (int a = 0; a < 2; ++a) {
            if ((a == 0 && !_horizontal) || (a == 1 && !_vertical)) {
                _velocity[a] = 0;
                continue;
            }
            if (_movementType == MovementType::Elastic && offset[a] != 0) {
                float speed = _velocity[a];
                position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, _elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                _velocity[a] = speed;
            } else if (_inertia) {
                // The rate is the share of speed left after one second, so 1000 falls to 135
                // whatever the frame rate. Below 1 unit per second the glide stops outright, as
                // decay alone wouldn't reach zero.
                _velocity[a] *= std::pow(_decelerationRate, dt);
                if (std::fabs(_velocity[a]) < 1) _velocity[a] = 0;
                position[a] += _velocity[a] * dt;
            } else {
                _velocity[a] = 0;
            }
        }
        if (_movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->AnchoredPosition());
        SetContentPosition(position);
    }
    if (_dragging && _inertia && _hasPrev) {
        const Vector2 now = c->AnchoredPosition();
        const Vector2 measured = (now - _prevPosition) / dt;
        // Blends towards the measured speed, by about a sixth at 60 steps a second and fully from
        // dt 0.1 up, so one uneven frame doesn't decide the glide.
        _velocity = _velocity + (measured - _velocity) * std::min(1.0f, dt * 10);
    }
    // Recorded on idle steps too, so a new drag's first measurement starts from a recent position.
    // _hasPrev keeps the very first step from measuring against the initial zero.
    _prevPosition = c->AnchoredPosition();
    _hasPrev = true;
}

}  // namespace engine
