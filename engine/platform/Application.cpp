// Installs the engine subsystems in the frame order of their hooks (profiler start and input first,
// audio last so the frame's plays are queued), and the headless loop of fixed 1/60 s frames until the
// frame or time limit or a quit; the windowed loop is handed to the window code.
#include "engine/platform/Application.h"

#include <cstdlib>

#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSubsystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FrameProfiler.h"
#include "engine/platform/WindowLoop.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void InstallSubsystems(Runtime& runtime, const RunOptions& options) {
    (void)runtime;
    (void)options;
    // One line per engine module, in frame order of their hooks (input first, interface last).
    // input:
    runtime.AddSubsystem<FrameProfiler::Start>();
    InputSubsystem::Install(runtime, options);
    // physics:
    PhysicsWorld::Install(runtime);
    // animation:
    runtime.AddSubsystem<AnimationSystem>();
    // tween:
    runtime.AddSubsystem<TweenManager>();
    // render:
    RenderSubsystem::Install(runtime, options);
    // ui:
    runtime.AddSubsystem<UiSystem>();
    // audio: last, so the frame's plays are all queued when it tells the mixer the frame is done.
    AudioSystem::Install(runtime, options);
}

int RunHeadless(Runtime& runtime, const RunOptions& options) {
    constexpr float kFrameDelta = 1.0f / 60.0f;
    // Must stay a reference: Tick advances the clock behind it, and a copy would never reach
    // either limit.
    const TimeState& time = runtime.GetTime();
    for (;;) {
        // Limits are tested before the tick, so a limit of 0 runs no frame.
        if (options.frames >= 0 && time.frameCount >= options.frames) break;
        // Summed steps can land a hair under the limit; the tolerance prevents one extra frame.
        if (options.seconds >= 0 && time.gameTime + 1e-9 >= options.seconds) break;
        if (runtime.QuitRequested()) break;
        runtime.Tick(kFrameDelta);
    }
    return runtime.ExitCode();
}

int RunWindowed(Runtime& runtime, const RunOptions& options) {
    return RunWindowLoop(runtime, options);
}

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable set to an empty string counts as no display.
    return (x && *x) || (w && *w);
}

}  // namespace engine
