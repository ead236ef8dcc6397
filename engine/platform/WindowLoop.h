#pragma once
// The windowed frame loop: an SDL2 window with a GL ES 3 context (portrait 540x960 by default,
// resizable, high-DPI aware), live input, vsync and pacing to the target frame rate, the screenshot
// of frame N, and the developer overlay (F1) and physics lines (F2).
#include <vector>

#include "engine/platform/RunOptions.h"

namespace engine {

class Runtime;

struct WindowLoopSettings {
    bool vsync = true;
    /// Sleep to hold the target frame rate (Time::TargetFrameRate, 60 when unset).
    bool paceFrames = true;
    /// The developer overlay is available (F1).
    bool overlay = true;
    /// The overlay is shown from the first frame.
    bool showOverlay = false;
    /// The --screenshot capture includes the overlay (normally it shows the game only).
    bool captureWithOverlay = false;
};

/// What one run measured, for benchmarks.
struct WindowLoopReport {
    double startupMs = 0;             // from entering the loop to the first presented frame
    std::vector<double> frameWorkMs;  // per frame: input, tick, overlay and present, pacing sleep excluded
    std::vector<double> renderMs;     // per frame: the Render hooks (the 3D pass and the interface)
    std::vector<double> presentMs;    // per frame: the buffer swap
    int drawableWidth = 0, drawableHeight = 0;
};

/// Resizes the open window (window points); nothing without a window.
void RequestWindowSize(int width, int height);
/// Closes the open window as its close button would: the loop ends after the current frame.
void RequestWindowClose();

/// Runs frames in a window until it closes, Quit, or a frame / game-second limit; returns the exit code
/// (1 when no window can be opened).
int RunWindowLoop(Runtime& runtime, const RunOptions& options, const WindowLoopSettings& settings = {},
                  WindowLoopReport* report = nullptr);

}  // namespace engine
