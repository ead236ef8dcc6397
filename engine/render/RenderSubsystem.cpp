// Sets the screen size from the run options and, each frame that GL is live, starts the renderer on first
// use (a failed start is logged once and drawing stops) and draws the loaded scenes.
#include "engine/render/RenderSubsystem.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/RenderContext.h"

namespace engine {

RenderSubsystem::RenderSubsystem(Runtime& runtime)
    : _runtime(runtime), _renderer(std::make_unique<Renderer>()) {}
RenderSubsystem::~RenderSubsystem() = default;

RenderSubsystem& RenderSubsystem::Install(Runtime& runtime, const RunOptions& options) {
    RenderContext::SetScreenSize(options.windowWidth > 0 ? options.windowWidth : 540,
                                 options.windowHeight > 0 ? options.windowHeight : 960);
    return runtime.AddSubsystem<RenderSubsystem>(runtime);
}

void RenderSubsystem::Render() {
    if (!RenderContext::GlReady() || _failed) return;
    if (!_renderer->Initialized()) {
        std::string error;
        if (!_renderer->Init(error)) {
            // Remembered so that later frames return early instead of retrying and logging again.
            _failed = true;
            Log::Error("Renderer failed to start: " + error);
            return;
        }
    }
    _renderer->Draw(_runtime, RenderContext::ScreenWidth(), RenderContext::ScreenHeight());
}

}  // namespace engine
