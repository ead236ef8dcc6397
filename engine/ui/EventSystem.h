#pragma once
// Routes the primary pointer to interface elements: the top-most raycast target under it gets
// pointer-down; the release sends pointer-up to what was pressed and a click when it is released
// over the same handler without having dragged; enter / exit follow the hovered object; drags go to
// the nearest drag handler once the pointer moved past the threshold (the press then loses its click).
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class UiSystem;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    int canvasSortingOrder = 0;
    int depth = 0;  // draw position in its canvas; higher is on top
};

class EventSystem {
public:
    explicit EventSystem(UiSystem& ui) : _ui(ui) {}

    /// The current runtime's event system (null without an interface subsystem).
    static EventSystem* Current();

    /// Where pointer state comes from each frame: by default the input layer, or the injected state
    /// when the runtime has no input subsystem (tests).
    void SetPointerSource(std::function<PointerState()> source) { _source = std::move(source); }
    /// Sets the pointer state read at the next dispatch, and kept until changed (tests, scripts).
    void InjectPointer(const PointerState& state) { _injected = state; }
    const PointerState& Injected() const { return _injected; }
    /// Pixels the pointer must move before a press becomes a drag.
    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float px) { _dragThreshold = px; }

    /// One dispatch step (the interface subsystem calls it after layout each frame).
    void Process();
    /// Raycast targets under a screen point, top-most first.
    std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint) const;
    /// Whether the pointer is over any raycast target.
    bool IsPointerOverGameObject() const { return static_cast<bool>(_data.pointerCurrentRaycast); }
    const PointerEventData& Pointer() const { return _data; }

private:
    void HandleEnterExit(GameObject* newEnter);

    UiSystem& _ui;
    std::function<PointerState()> _source;
    PointerState _injected;
    PointerEventData _data;
    std::vector<Ref<GameObject>> _hovered;
    bool _wasPressed = false;
    Vector2 _lastPosition{0, 0};
    bool _hasLastPosition = false;
    float _dragThreshold = 10;
};

}  // namespace engine
