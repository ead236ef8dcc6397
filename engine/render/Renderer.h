#pragma once
// Draws the loaded scenes through the main camera on the current GL ES 3 context: background, opaque
// meshes, then transparent meshes, lines, trails and particles back to front, then the debug lines.
#include <memory>
#include <string>

namespace engine {

class Runtime;

class Renderer {
public:
    struct Stats {
        int drawCalls = 0;
        int meshes = 0;
        int lines = 0;
        int trails = 0;
        int particles = 0;        // sprites
        int particleSystems = 0;  // systems with sprites drawn
        int triangles = 0;        // flat world triangles (skeletal figures)
        int culled = 0;           // meshes skipped: wholly off-screen or flattened to nothing
        int culledEffects = 0;    // lines, trails and particle systems skipped: wholly off-screen
    };

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Builds shaders and meshes on the current context; false with a message when it can't.
    bool Init(std::string& error);
    bool Initialized() const;
    /// Draws one frame into the bound framebuffer of `width` x `height` pixels.
    void Draw(const Runtime& runtime, int width, int height);
    const Stats& LastStats() const;
    /// Whether meshes, lines, trails and particle systems that cannot reach the screen are skipped (on
    /// by default; off only to compare).
    static void SetCulling(bool enabled);
    static bool Culling();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
