#pragma once
// The two frame loops of the `ragline` executable. Both drive the same Runtime::Tick; the headless
// loop uses a fixed frame delta and never sleeps, the windowed loop presents frames in a window.
#include "engine/platform/RunOptions.h"

namespace engine {

class Runtime;

/// Adds the engine's per-frame subsystems (input, physics, rendering, interface, ...) to a runtime.
void InstallSubsystems(Runtime& runtime, const RunOptions& options);

/// Runs frames with a fixed delta of 1/60 s until the frame or game-second limit, or until Quit.
/// Returns the process exit code.
int RunHeadless(Runtime& runtime, const RunOptions& options);

/// Opens the window and runs frames until it closes (or a limit is reached). Returns the exit code.
int RunWindowed(Runtime& runtime, const RunOptions& options);

/// Whether a display is there to open a window on.
bool DisplayAvailable();

}  // namespace engine
