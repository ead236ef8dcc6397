// The pointer dispatch: finds the handlers under the pointer, sends enter and exit as the hovered object
// changes (old ones not above the new one, deepest first), presses, releases, clicks and drags.
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UiSystem.h"

namespace engine {

EventSystem* EventSystem::Current() {
    auto* ui = UiSystem::Find();
    return ui ? &ui->Events() : nullptr;
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPoint) const {
    return _ui.RaycastAll(screenPoint);
}

// Compares the parent chain of the new object with the stored one, so shared parents hear nothing:
// going from A > B > C to A > D exits C, then B, and enters D. Null exits everything.
void EventSystem::HandleEnterExit(GameObject* newEnter) {
    std::vector<GameObject*> chain;
    for (GameObject* g = newEnter; g; g = g->ParentObject())
        chain.push_back(g);
    // Exit the old hovered objects that are not above the new one, deepest first.
    for (auto it = _hovered.begin(); it != _hovered.end(); ++it) {
        // Held by Ref since an object may be destroyed between frames; those come back null and
        // are skipped.
        GameObject* old = it->Get();
        if (!old || std::find(chain.begin(), chain.end(), old) != chain.end()) continue;
        ExecuteEvents::Execute<IPointerExitHandler>(old,
                                                    [&](IPointerExitHandler& h) { h.OnPointerExit(_data); });
    }
    std::vector<Ref<GameObject>> next;
    // Enters run from the root down, the reverse of the exits.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject* g = *it;
        const bool was = std::any_of(_hovered.begin(), _hovered.end(),
                                     [&](const Ref<GameObject>& r) { return r.Get() == g; });
        if (!was) {
            _data.pointerEnter = newEnter;
            ExecuteEvents::Execute<IPointerEnterHandler>(
                g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(_data); });
        }
    }
    // Stored deepest first, the order the exit loop relies on.
    for (GameObject* g : chain)
        next.emplace_back(g);
    _hovered = std::move(next);
    _data.pointerEnter = newEnter;
}

// Detects presses and releases by comparing with the state the previous call saved, so a press and
// release that both fall between two calls go unseen.
void EventSystem::Process() {
    const PointerState state = _source ? _source() : _injected;
    const bool pressed = state.pressed;
    const bool present = state.present || pressed;
    const bool pressedNow = pressed && !_wasPressed;
    const bool releasedNow = !pressed && _wasPressed;
    // Zero when there was no pointer last frame, so one that reappears elsewhere does not report a
    // jump.
    _data.delta = _hasLastPosition && present ? state.position - _lastPosition : Vector2(0, 0);
    _data.position = state.position;

    GameObject* current = nullptr;
    if (present) {
        const auto hits = RaycastAll(state.position);
        if (!hits.empty()) current = hits.front().gameObject;
    }
    _data.pointerCurrentRaycast = current;

    if (pressedNow) {
        _data.eligibleForClick = true;
        _data.delta = {0, 0};
        _data.dragging = false;
        // Reset before OnInitializePotentialDrag runs, so a handler that clears it there affects
        // this press only.
        _data.useDragThreshold = true;
        _data.pressPosition = state.position;
        // Hover is updated before the press, so an object gets its enter ahead of its
        // pointer-down.
        HandleEnterExit(current);
        GameObject* pressedGo = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            current, [&](IPointerDownHandler& h) { h.OnPointerDown(_data); });
        // With no pointer-down handler up the chain, the nearest click handler counts as pressed,
        // so objects that handle only clicks still work.
        if (!pressedGo) pressedGo = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        const double now = Runtime::Get().GetTime().unscaledTime;
        if (pressedGo && pressedGo == _data.pointerPress.Get() && now - _data.clickTime < 0.3)
            ++_data.clickCount;
        else
            _data.clickCount = 1;
        _data.clickTime = now;
        _data.pointerPress = pressedGo;
        _data.rawPointerPress = current;
        // Searched separately from the pressed object: a button inside a draggable parent can take
        // the press while the parent waits for the drag.
        _data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
        if (GameObject* drag = _data.pointerDrag.Get())
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(_data); });
    }

    if (releasedNow) {
        if (GameObject* p = _data.pointerPress.Get())
            ExecuteEvents::Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
        // Resolved through the parents, so pressing one child of a button and releasing over
        // another still clicks. The pointer must still be present on the release frame, or current
        // is null and nothing is clicked.
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        // Read again because the pointer-up handler may have destroyed the object.
        GameObject* p = _data.pointerPress.Get();
        if (p && p == clickHandler && _data.eligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler>(
                p, [&](IPointerClickHandler& h) { h.OnPointerClick(_data); });
        if (GameObject* d = _data.pointerDrag.Get(); d && _data.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(_data); });
        // Cleared after the handlers above, which still see the press in the event data.
        _data.eligibleForClick = false;
        _data.pointerPress = nullptr;
        _data.rawPointerPress = nullptr;
        _data.pointerDrag = nullptr;
        _data.dragging = false;
    }

    if (!pressedNow) HandleEnterExit(present ? current : nullptr);

    // Drags start on a later frame than the press, whose own frame only records the candidate.
    if (pressed && !pressedNow) {
        GameObject* d = _data.pointerDrag.Get();
        if (d && !_data.dragging) {
            const Vector2 moved = state.position - _data.pressPosition;
            // Compares squared lengths: with a threshold of 10, a move of (6, 8) gives 100 and
            // starts the drag, (6, 7) gives 85 and does not.
            if (!_data.useDragThreshold || glm::dot(moved, moved) >= _dragThreshold * _dragThreshold) {
                ExecuteEvents::Execute<IBeginDragHandler>(
                    d, [&](IBeginDragHandler& h) { h.OnBeginDrag(_data); });
                _data.dragging = true;
                // The press belongs to the drag now: what was pressed is released without a click
                // (and sees so in the event data).
                _data.eligibleForClick = false;
                // An object that is both pressed and dragged keeps its press and gets pointer-up
                // at the real release.
                if (GameObject* p = _data.pointerPress.Get(); p && p != d) {
                    ExecuteEvents::Execute<IPointerUpHandler>(
                        p, [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
                    // Without this the release would send a second pointer-up.
                    _data.pointerPress = nullptr;
                }
            }
        }
        if (d && _data.dragging && _data.IsPointerMoving())
            ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(_data); });
    }

    // Saved last, as the edge and delta checks above need the previous frame's values.
    _wasPressed = pressed;
    _lastPosition = state.position;
    _hasLastPosition = present;
}

}  // namespace engine
