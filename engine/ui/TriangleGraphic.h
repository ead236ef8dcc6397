#pragma once
// A graphic drawn as flat coloured triangles in its element's local units (skeletal figures on a
// canvas). The canvas's alpha still applies.
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

struct UiTriangleVertex {
    Vector2 position;  // element local units, like RectTransform::Rect()
    Color color;
};

class TriangleGraphic : public Graphic {
public:
    /// Appends three vertices per triangle, in draw order.
    virtual void AppendTriangles(std::vector<UiTriangleVertex>& out) const = 0;
};

}  // namespace engine
