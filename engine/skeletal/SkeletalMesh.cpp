// Outlines each slot's shape (polygon, circle or rounded rectangle), cuts polygons into triangles and fans
// the convex ones, then places every visible, not fully transparent slot on its bone's world matrix, tinted.
#include "engine/skeletal/SkeletalMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/skeletal/SkeletalAnimationState.h"
#include "engine/skeletal/SkeletalFigureData.h"
#include "engine/ui/IconShape.h"

namespace engine {
namespace {

// Works in two stages. SkeletalShapeTriangles turns a shape into triangles in its bone's space,
// which the figure keeps through SlotTriangles; BuildSkeletalTriangles then moves those kept
// points by the current pose on each call. Only the second stage depends on the animation state.
constexpr float kTwoPi = 6.2831853f;
constexpr int kCircleSegments = 32;
// Segments per quarter turn, 15 degrees each, so a rounded rectangle has 4 * 7 = 28 outline
// points.
constexpr int kCornerSegments = 6;

// Adds segments + 1 points, both ends included; `segments` must be above 0 because it divides.
// Angles are in radians.
void Arc(std::vector<Vector2>& out, const Vector2& centre, float radius, float from, float to, int segments) {
    for (int i = 0; i <= segments; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back(centre + radius * Vector2(std::cos(a), std::sin(a)));
    }
}

}  // namespace

std::vector<Vector2> SkeletalShapeOutline(const SkeletalShape& shape) {
    std::vector<Vector2> out;
    switch (shape.kind) {
        case SkeletalShapeKind::Polygon:
            out = shape.points;
            break;
        case SkeletalShapeKind::Circle:
            if (shape.radius > 0) {
                Arc(out, shape.center, shape.radius, 0, kTwoPi, kCircleSegments);
                out.pop_back();  // the last point repeats the first
            }
            break;
        case SkeletalShapeKind::RoundedRect: {
            const Vector2 h = shape.size * 0.5f;
            if (h.x <= 0 || h.y <= 0) break;
            // Limits the radius to half the shorter side so corners can't overlap: size (4, 2)
            // with cornerRadius 5 gives r = 1. The check above keeps the upper limit positive, as
            // clamp requires.
            const float r = std::clamp(shape.cornerRadius, 0.0f, std::min(h.x, h.y));
            const Vector2 c = shape.center;
            // Square corners need just four points; arcs of radius 0 would stack seven on each
            // corner.
            if (r <= 0) {
                out = {c + Vector2(-h.x, -h.y), c + Vector2(h.x, -h.y), c + Vector2(h.x, h.y),
                       c + Vector2(-h.x, h.y)};
                break;
            }
            const float q = kTwoPi / 4;
            // The four arcs run counter-clockwise from the bottom right corner, and the gaps
            // between them become the straight sides.
            Arc(out, c + Vector2(h.x - r, -h.y + r), r, -q, 0, kCornerSegments);
            Arc(out, c + Vector2(h.x - r, h.y - r), r, 0, q, kCornerSegments);
            Arc(out, c + Vector2(-h.x + r, h.y - r), r, q, 2 * q, kCornerSegments);
            Arc(out, c + Vector2(-h.x + r, -h.y + r), r, 2 * q, 3 * q, kCornerSegments);
            break;
        }
    }
    return out;
}

std::vector<Vector2> SkeletalShapeTriangles(const SkeletalShape& shape) {
    const std::vector<Vector2> outline = SkeletalShapeOutline(shape);
    if (outline.size() < 3) return {};
    // A polygon may be concave, where a fan could cover area outside it.
    if (shape.kind == SkeletalShapeKind::Polygon) return TriangulatePolygon(outline);
    std::vector<Vector2> out;  // circles and rounded rectangles are convex: a fan will do
    // A fan around the first point makes n - 2 triangles: 30 for a circle's 32 points.
    for (size_t k = 1; k + 1 < outline.size(); ++k)
        out.insert(out.end(), {outline[0], outline[k], outline[k + 1]});
    return out;
}

void BuildSkeletalTriangles(const SkeletalAnimationState& state, const Color& tint,
                            std::vector<SkeletalVertex>& out) {
    const SkeletalFigureData* figure = state.Figure();
    if (!figure) return;
    // These lists are indexed like the figure's bones and slots, and hold the animated values
    // rather than the setup ones.
    const auto& world = state.BoneWorld();
    const auto& colors = state.SlotColors();
    const auto& visible = state.SlotVisible();
    for (size_t i = 0; i < figure->slots.size(); ++i) {
        const SkeletalSlotData& slot = figure->slots[i];
        if (!visible[i]) continue;
        const Color c(colors[i].r * tint.r, colors[i].g * tint.g, colors[i].b * tint.b, colors[i].a * tint.a);
        // Uses the tinted alpha, so a fully transparent tint drops all slots before any point is
        // transformed.
        if (c.a <= 0) continue;
        const int bone = figure->BoneIndex(slot.bone);
        // Skips a slot whose bone is unknown, since -1 can't index the matrices.
        if (bone < 0) continue;
        const glm::mat3& m = world[static_cast<size_t>(bone)];
        // The third coordinate of 1 makes the matrix's translation apply; points keep their order,
        // so each three still form a triangle.
        for (const Vector2& p : figure->SlotTriangles(i))
            out.push_back({Vector2(m * glm::vec3(p, 1)), c});
    }
}

}  // namespace engine
