// The interface figure's content fields (a positive canvas scale, a known animation), not a pointer target
// by default so it never swallows touches, and its triangles centred on the element's rectangle.
#include "engine/skeletal/SkeletalGraphic.h"

#include "engine/content/Reflection.h"
#include "engine/skeletal/SkeletalMesh.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void SkeletalGraphic::Reflect(TypeBuilder<SkeletalGraphic>& t) {
    t.Base<Graphic>()
        .Field("_figure", &SkeletalGraphic::_figure)
        .Field("_animation", &SkeletalGraphic::_animation)
        .Field("_loop", &SkeletalGraphic::_loop)
        .Field("_unscaledTime", &SkeletalGraphic::_unscaledTime)
        .Field("_unitsPerFigureUnit", &SkeletalGraphic::_unitsPerFigureUnit);
    t.Validate([](const SkeletalGraphic& g, std::vector<std::string>& faults) {
        if (!g._animation.empty() && (!g._figure || !g._figure->FindAnimation(g._animation)))
            faults.push_back("_animation '" + g._animation + "' is not an animation of _figure");
        // Written as a negated comparison so that NaN is reported too; `<= 0` would let it pass.
        if (!(g._unitsPerFigureUnit > 0)) faults.push_back("_unitsPerFigureUnit must be greater than 0");
    });
}

// A pointer or decoration drawn over the screen must not swallow the touches meant for what is under it.
SkeletalGraphic::SkeletalGraphic() {
    _raycastTarget = false;
}

void SkeletalGraphic::Awake() {
    _player.Begin(_figure, _animation, _loop);
}

void SkeletalGraphic::Update() {
    _player.Advance(_figure, _unscaledTime);
}

void SkeletalGraphic::AppendTriangles(std::vector<UiTriangleVertex>& out) const {
    // Kept per thread to reuse its capacity between frames. It must be cleared first, because
    // BuildSkeletalTriangles only appends.
    thread_local std::vector<SkeletalVertex> flat;
    flat.clear();
    BuildSkeletalTriangles(_player.State(_figure), _color, flat);
    const RectTransform* rt = rectTransform();
    const Vector2 origin = rt ? rt->Rect().Center() : Vector2(0, 0);
    // With 100 canvas units per figure unit and a rectangle centred on (400, 300), the vertex
    // (0.5, -1) lands on (450, 200).
    for (const SkeletalVertex& v : flat)
        out.push_back({origin + v.position * _unitsPerFigureUnit, v.color});
}

}  // namespace engine
