#pragma once
// Draws canvases with GLES 3: shapes as signed-distance quads (anti-aliased rounded corners, rings,
// fills, soft shadows), icons as triangles, texts as cached textures. Only the interface subsystem
// includes this header.
#include <memory>

#include "engine/core/Math.h"

namespace engine {

class Canvas;

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void Begin(int width, int height);
    /// `worldViewProjection` for world canvases; null for screen canvases.
    void DrawCanvas(Canvas& canvas, const Matrix4* worldViewProjection);
    void End();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
