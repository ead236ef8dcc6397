#pragma once
// A skeletal figure on a canvas (the tutorial pointer, animated icons): its origin sits at the centre
// of the element's rectangle and one figure unit spans `_unitsPerFigureUnit` canvas units. Drawn
// through the interface renderer; its animation runs on game time unless told to use real time.
#include <string>

#include "engine/content/Asset.h"
#include "engine/skeletal/SkeletalPlayer.h"
#include "engine/ui/TriangleGraphic.h"

namespace engine {

template <class T>
class TypeBuilder;

class SkeletalGraphic : public TriangleGraphic {
public:
    static void Reflect(TypeBuilder<SkeletalGraphic>& t);
    SkeletalGraphic();

    const Asset<SkeletalFigureData>& Figure() const { return _figure; }
    void SetFigure(const Asset<SkeletalFigureData>& figure) { _figure = figure; }
    /// The figure's animation state (track 0).
    SkeletalAnimationState& AnimationState() { return _player.State(_figure); }
    float UnitsPerFigureUnit() const { return _unitsPerFigureUnit; }
    void SetUnitsPerFigureUnit(float units) { _unitsPerFigureUnit = units; }

    void AppendTriangles(std::vector<UiTriangleVertex>& out) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    Asset<SkeletalFigureData> _figure;
    std::string _animation;
    bool _loop = true;
    bool _unscaledTime = false;
    float _unitsPerFigureUnit = 100;
    mutable SkeletalPlayer _player;
};

}  // namespace engine
