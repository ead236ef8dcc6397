#pragma once
// An axis-aligned rectangle (interface layout), and the padding of layout groups.
#include "engine/core/Math.h"

namespace engine {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: lower-left corner

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    bool operator==(const UiRect&) const = default;
};

}  // namespace engine
