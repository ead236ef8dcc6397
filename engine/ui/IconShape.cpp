// The icon's content fields and its fill triangles: each polygon is turned counter-clockwise and cut into
// triangles by clipping ears, kept until the polygons change; a degenerate polygon draws what was found.
#include "engine/ui/IconShape.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflection.h"

namespace engine {

// Turns the polygons into one flat triangle list, which Triangles builds on demand and keeps in
// mutable members so that it can stay const. TriangulatePolygon works on a copy of the points, and
// its ear test relies on the signs from Cross and Inside, which hold only for counter-clockwise
// order. Dots are not part of the triangle list.
void IconPolygon::Reflect(TypeBuilder<IconPolygon>& t) {
    t.Field("points", &IconPolygon::points);
}
void IconDot::Reflect(TypeBuilder<IconDot>& t) {
    t.Field("center", &IconDot::center).Field("radius", &IconDot::radius);
}
void IconShape::Reflect(TypeBuilder<IconShape>& t) {
    t.Field("polygons", &IconShape::polygons).Field("dots", &IconShape::dots);
}

namespace {
// Twice the signed area of the triangle, positive when b lies to the left of the line from o to a:
// (0,0), (1,0), (0,1) gives 1.
float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
// Expects a, b, c counter-clockwise. Points on an edge count as inside, so a vertex that merely
// touches a candidate ear blocks it.
bool Inside(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
}  // namespace

std::vector<Vector2> TriangulatePolygon(const std::vector<Vector2>& polygon) {
    std::vector<Vector2> out;
    if (polygon.size() < 3) return out;
    std::vector<Vector2> p = polygon;
    // The sum is twice the signed area: the unit square listed as (0,0), (0,1), (1,1), (1,0) gives
    // -2, so it is reversed.
    float area = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& a = p[i];
        const Vector2& b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0) std::reverse(p.begin(), p.end());  // counter-clockwise from here on
    size_t guard = 0;
    // Each pass removes one corner or ends the loop, so a pentagon takes two passes and yields
    // three triangles with the final one.
    while (p.size() > 3 && guard++ < 10000) {
        bool clipped = false;
        for (size_t i = 0; i < p.size(); ++i) {
            const size_t ia = (i + p.size() - 1) % p.size(), ic = (i + 1) % p.size();
            const Vector2 &a = p[ia], &b = p[i], &c = p[ic];
            // Zero is skipped too, so a point on a straight edge is never the tip of an ear.
            if (Cross(a, b, c) <= 0) continue;  // reflex corner
            bool ear = true;
            for (size_t j = 0; j < p.size() && ear; ++j)
                if (j != ia && j != i && j != ic && Inside(p[j], a, b, c)) ear = false;
            if (!ear) continue;
            // The corners are references into p, so they must be copied out before the erase
            // shifts its elements.
            out.insert(out.end(), {a, b, c});
            p.erase(p.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // degenerate input: draw what was found
    }
    // A three-point polygon comes straight here. After an early stop with more points left,
    // nothing is added.
    if (p.size() == 3) out.insert(out.end(), {p[0], p[1], p[2]});
    return out;
}

const std::vector<Vector2>& IconShape::Triangles() const {
    size_t points = 0;
    for (const auto& poly : polygons)
        points += poly.points.size() + 1;
    // The initial key is the largest size_t, so even an icon without polygons, whose sum is 0,
    // goes through the first build.
    if (_triangulatedFrom != points) {
        _triangles.clear();
        for (const auto& poly : polygons) {
            auto tri = TriangulatePolygon(poly.points);
            _triangles.insert(_triangles.end(), tri.begin(), tri.end());
        }
        _triangulatedFrom = points;
    }
    return _triangles;
}

}  // namespace engine
