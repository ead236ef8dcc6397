#pragma once
// The screen the interface lays out on: its size in pixels and the safe area (the part clear of
// notches and rounded corners). The size is the render context's (the window's drawable, or its
// headless default). On the desktop a notch can be simulated: RAGLINE_NOTCH="top[,bottom]" pixels,
// or SetNotch.
#include "engine/ui/UiRect.h"

namespace engine {

class ScreenMetrics {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
    /// Safe area in pixels (origin lower-left).
    static UiRect SafeArea();
    /// Simulates a notch: `top` pixels off the top edge, `bottom` off the bottom.
    static void SetNotch(float top, float bottom = 0);
};

}  // namespace engine
