#pragma once
// The 3D pass of the frame: in its Render hook, when a GL context is live, the renderer draws the
// loaded scenes through the main camera. Headless runs install it too; it then draws nothing.
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/platform/RunOptions.h"
#include "engine/render/Renderer.h"

namespace engine {

class RenderSubsystem : public Subsystem {
public:
    explicit RenderSubsystem(Runtime& runtime);
    ~RenderSubsystem() override;

    /// Adds the render subsystem; the screen starts at the run's window size (the headless screen too,
    /// so screen points mean the same in both loops).
    static RenderSubsystem& Install(Runtime& runtime, const RunOptions& options);

    void Render() override;
    Renderer& GetRenderer() { return *_renderer; }
    /// False after the renderer failed to start on this context (the reason was logged once).
    bool Failed() const { return _failed; }

private:
    Runtime& _runtime;
    std::unique_ptr<Renderer> _renderer;
    bool _failed = false;
};

}  // namespace engine
