// The world figure's content fields (an `_animation` the figure lacks is refused), starting and advancing
// its player, and its triangles taken from figure space into world space for the transparent pass.
#include "engine/skeletal/SkeletalFigure.h"

#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/skeletal/SkeletalMesh.h"

namespace engine {

void SkeletalFigure::Reflect(TypeBuilder<SkeletalFigure>& t) {
    t.Field("_figure", &SkeletalFigure::_figure)
        .Field("_animation", &SkeletalFigure::_animation)
        .Field("_loop", &SkeletalFigure::_loop)
        .Field("_unscaledTime", &SkeletalFigure::_unscaledTime)
        .Field("_color", &SkeletalFigure::_color);
    t.Validate([](const SkeletalFigure& f, std::vector<std::string>& faults) {
        // An empty name passes, with or without a figure; a name that is set needs a figure that
        // contains it.
        if (!f._animation.empty() && (!f._figure || !f._figure->FindAnimation(f._animation)))
            faults.push_back("_animation '" + f._animation + "' is not an animation of _figure");
    });
}

void SkeletalFigure::Awake() {
    _player.Begin(_figure, _animation, _loop);
}

void SkeletalFigure::Update() {
    _player.Advance(_figure, _unscaledTime);
}

void SkeletalFigure::AppendWorldTriangles(std::vector<WorldTriangleVertex>& out) const {
    // Kept per thread so its memory is reused across calls and figures.
    thread_local std::vector<SkeletalVertex> flat;
    flat.clear();
    BuildSkeletalTriangles(_player.State(_figure), _color, flat);
    const Matrix4& toWorld = transform()->LocalToWorldMatrix();
    // The figure is flat, so z is 0; w is 1 so that the object's translation applies.
    for (const SkeletalVertex& v : flat)
        out.push_back({Vector3(toWorld * Vector4(v.position.x, v.position.y, 0, 1)), v.color});
}

Vector3 SkeletalFigure::SortPoint() const {
    return transform()->Position();
}

}  // namespace engine
