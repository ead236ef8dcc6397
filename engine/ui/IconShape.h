#pragma once
// A vector icon from content (content/ui/*.json): filled polygons and dots in a unit box
// (0,0 lower-left to 1,1 upper-right), stretched over the image's rectangle.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

template <class T>
class TypeBuilder;

struct IconPolygon {
    std::vector<Vector2> points;  // a simple polygon, either winding
    static void Reflect(TypeBuilder<IconPolygon>& t);
};

struct IconDot {
    Vector2 center{0.5f, 0.5f};
    float radius = 0.1f;
    static void Reflect(TypeBuilder<IconDot>& t);
};

struct IconShape {
    std::vector<IconPolygon> polygons;
    std::vector<IconDot> dots;
    static void Reflect(TypeBuilder<IconShape>& t);

    /// Triangles (three points each) covering the polygons, in the unit box.
    const std::vector<Vector2>& Triangles() const;

private:
    mutable std::vector<Vector2> _triangles;
    mutable size_t _triangulatedFrom = static_cast<size_t>(-1);
};

/// Ear-clipping triangulation of a simple polygon; returns triangles as point triples.
std::vector<Vector2> TriangulatePolygon(const std::vector<Vector2>& polygon);

}  // namespace engine
