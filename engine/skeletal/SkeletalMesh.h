#pragma once
// Turns a figure's current pose into coloured triangles in figure space, slot by slot in draw order.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SkeletalAnimationState;
struct SkeletalShape;

struct SkeletalVertex {
    Vector2 position;
    Color color;
};

/// Appends three vertices per triangle for every visible, not fully transparent slot; `tint`
/// multiplies each slot's colour.
void BuildSkeletalTriangles(const SkeletalAnimationState& state, const Color& tint,
                            std::vector<SkeletalVertex>& out);

/// The outline of a shape in its bone's space (circles and corners as short segments).
std::vector<Vector2> SkeletalShapeOutline(const SkeletalShape& shape);
/// Triangles (point triples) covering a shape, in its bone's space.
std::vector<Vector2> SkeletalShapeTriangles(const SkeletalShape& shape);

}  // namespace engine
