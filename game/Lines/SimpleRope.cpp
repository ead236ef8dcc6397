/*
 * Draws a web as a two-point line and flies its tip, which is a separate object or, without one, a
 * stored position. `Shoot` sends the tip to a fixed target, and the `Disconnect` that takes a limb
 * brings it back to that limb. Both are coroutines that advance and redraw once per physics step,
 * checking after each wait that the rope still exists.
 */
#include "game/Lines/SimpleRope.h"

#include "engine/core/GameObject.h"
#include "game/Move/LimbConnection.h"

namespace game {

using engine::Vector3;

void SimpleRope::Awake() {
    // The base `Awake` looks the drawer up, so it has to be added before that call.
    if (!GetComponent<Drawer>()) gameObject()->AddComponent<Drawer>();
    RopeBehaviour::Awake();
}

void SimpleRope::OnDestroy() {
    // The tip detaches itself from its parent when it wakes, so it would outlive the rope if it
    // were not destroyed here.
    if (RopeEnd* end = _ropeEnd.Get(); end && !end->IsDestroyed) engine::Object::Destroy(end->gameObject());
    IsDestroyed = true;
}

void SimpleRope::Init(RopeEnd* ropeEnd) {
    _ropeEnd = ropeEnd;
}

Vector3 SimpleRope::Position() const {
    if (RopeEnd* end = _ropeEnd.Get()) return end->Position();
    return _tipWithoutEnd;
}

void SimpleRope::SetTip(const Vector3& point) {
    if (RopeEnd* end = _ropeEnd.Get())
        end->SetPosition(point);
    else
        _tipWithoutEnd = point;
}

bool SimpleRope::MoveTip(const Vector3& point, float speed) {
    if (RopeEnd* end = _ropeEnd.Get()) return end->MoveAtPoint(point, speed);
    // Same step and arrival test as `RopeEnd::MoveAtPoint`, so a flight takes equally long with or
    // without a tip object.
    _tipWithoutEnd = engine::math::MoveTowards(_tipWithoutEnd, point, speed);
    const Vector3 d = point - _tipWithoutEnd;
    return glm::dot(d, d) < RopeEnd::kArrivedSqr;
}

void SimpleRope::ShowTip(bool visible) {
    if (RopeEnd* end = _ropeEnd.Get()) end->SetActive(visible);
}

void SimpleRope::Connect(const Vector3& startPoint, const Vector3& currentPoint) {
    _points = {startPoint, currentPoint};
    if (_drawer) _drawer->Draw(_points);
}

void SimpleRope::Move(const Vector3& startPoint, const Vector3& currentPoint) {
    _points = {startPoint, currentPoint};
    if (_drawer) _drawer->Draw(_points);
}

void SimpleRope::Disconnect(const Vector3& /*startPoint*/, const Vector3& /*currentPoint*/) {
    // Only the stored points go; the line on screen stays until `Clear`.
    _points.clear();
}

void SimpleRope::Clear() {
    if (_drawer) _drawer->Clear();
}

engine::Routine SimpleRope::Shoot(LimbConnection* connectedLimb, Vector3 targetPoint, float speed) {
    // The routine belongs to whoever runs it; these say whether the rope and the limb still live.
    const engine::Ref<SimpleRope> self(this);
    const engine::Ref<LimbConnection> limb(connectedLimb);
    Vector3 from = limb ? limb->Position() : Position();
    SetTip(from);
    ShowTip(true);
    while (true) {
        if (!self) co_return;
        if (limb) from = limb->Position();
        // The arriving step is not drawn. With the target 10 units away and a speed of 3, the web
        // is drawn at 3, 6 and 9, and the fourth step lands and ends the routine one physics step
        // later.
        if (MoveTip(targetPoint, speed)) {
            co_await engine::WaitForFixedUpdate();
            co_return;
        }
        Move(from, Position());
        co_await engine::WaitForFixedUpdate();
    }
}

engine::Routine SimpleRope::Disconnect(LimbConnection* connectedLimb, float speed) {
    const engine::Ref<SimpleRope> self(this);
    const engine::Ref<LimbConnection> limb(connectedLimb);
    // Untied before the tip starts back, so the spring lets go at once and not when the web has
    // returned.
    if (limb) limb->SetState(false);
    // Without a limb the target is the tip's own position, so the first step counts as arrived and
    // the web vanishes at once.
    Vector3 to = limb ? limb->Position() : Position();
    while (true) {
        if (!self) co_return;
        if (limb) to = limb->Position();  // the untied hero falls; the tip chases it
        if (MoveTip(to, speed)) {
            ShowTip(false);
            Clear();
            co_return;
        }
        Move(to, Position());
        co_await engine::WaitForFixedUpdate();
    }
}

}  // namespace game
