#pragma once
// Something a component draws as flat coloured triangles in world space (skeletal figures). The
// renderer finds such components among the scene's and draws them in the transparent pass, sorted
// with the lines and particles; the triangles of one source draw in the order given.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct WorldTriangleVertex {
    Vector3 position;
    Color color;
};

class WorldTriangleSource {
public:
    virtual ~WorldTriangleSource() = default;
    /// Appends three vertices per triangle, in world space.
    virtual void AppendWorldTriangles(std::vector<WorldTriangleVertex>& out) const = 0;
    /// The point the transparent pass sorts the source by.
    virtual Vector3 SortPoint() const = 0;
};

}  // namespace engine
