#pragma once
// What an interface handler learns about the primary pointer: where it is, where it went down, what
// it pressed and whether a release there would still count as a click.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

/// The primary pointer as the input layer reports it (screen pixels, lower-left origin).
struct PointerState {
    bool present = false;  // a mouse is always present; a finger only while it touches
    bool pressed = false;
    Vector2 position{0, 0};
};

class PointerEventData {
public:
    Vector2 position{0, 0};
    Vector2 delta{0, 0};
    Vector2 pressPosition{0, 0};
    /// The object under the pointer (the top-most raycast target).
    Ref<GameObject> pointerCurrentRaycast;
    /// The object that received the pointer-down (or would take the click), until the release.
    Ref<GameObject> pointerPress;
    /// The raycast target under the pointer when it went down.
    Ref<GameObject> rawPointerPress;
    /// The object hovered (entered), for enter and exit.
    Ref<GameObject> pointerEnter;
    /// The object that takes drags of this press.
    Ref<GameObject> pointerDrag;
    /// Whether releasing now would click: false once a drag starts or the press is taken away.
    bool eligibleForClick = false;
    bool dragging = false;
    /// Set a handler to false to start dragging at once (without the move threshold).
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace engine
