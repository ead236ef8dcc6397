#pragma once
// Input as game code reads it, for the current frame. The primary pointer is the first finger on a
// touch screen and the left mouse button on the desktop. Screen positions are pixels of the drawable,
// origin bottom-left (see RenderContext.h). Everything reads false / zero when no input subsystem runs.
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Input {
public:
    /// Button 0 is the primary pointer; other buttons read false.
    static bool GetMouseButton(int button);
    /// The button went down / up this frame.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// The primary pointer's last position (z = 0).
    static Vector3 MousePosition();

    /// Pointer API (the same state as button 0).
    static bool PointerPressed() { return GetMouseButton(0); }
    static bool PointerDownThisFrame() { return GetMouseButtonDown(0); }
    static bool PointerUpThisFrame() { return GetMouseButtonUp(0); }
    static Vector2 PointerPosition() { return Vector2(MousePosition()); }
    /// Fingers on the screen (0 or 1 for the primary pointer).
    static int TouchCount() { return PointerPressed() ? 1 : 0; }

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// The device's back key (or Escape) went down this frame.
    static bool BackPressed() { return GetKeyDown(KeyCode::Back) || GetKeyDown(KeyCode::Escape); }
};

}  // namespace engine
