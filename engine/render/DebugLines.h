#pragma once
// Lines drawn over the scene for one frame, when shown (F2 in the window): physics shapes and contacts,
// anything a developer wants to see. Producers add lines every frame; the renderer draws and clears them.
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class DebugLines {
public:
    struct Line {
        Vector3 from, to;
        Color color;
    };

    /// Adds a line for the current frame (ignored while hidden, so producers pay nothing then).
    static void Add(const Vector3& from, const Vector3& to, const Color& color);
    static bool Visible();
    static void SetVisible(bool visible);
    /// Called once per rendered frame while visible, before the lines are drawn (the physics world's
    /// debug drawer registers here).
    static int AddSource(std::function<void()> source);
    static void RemoveSource(int id);

    /// For the renderer: runs the sources, then hands over this frame's lines.
    static const std::vector<Line>& Collect();
    static void ClearFrame();
};

}  // namespace engine
