#pragma once
// A skeletal figure in the world: drawn in the object's x-y plane (figure units are world units,
// scaled by the transform) by the renderer's transparent pass; its animation runs on game time.
#include <string>

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/render/WorldTriangleSource.h"
#include "engine/skeletal/SkeletalPlayer.h"

namespace engine {

template <class T>
class TypeBuilder;

class SkeletalFigure : public Component, public WorldTriangleSource {
public:
    static void Reflect(TypeBuilder<SkeletalFigure>& t);

    const Asset<SkeletalFigureData>& Figure() const { return _figure; }
    void SetFigure(const Asset<SkeletalFigureData>& figure) { _figure = figure; }
    /// The figure's animation state (track 0).
    SkeletalAnimationState& AnimationState() { return _player.State(_figure); }
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& c) { _color = c; }

    void AppendWorldTriangles(std::vector<WorldTriangleVertex>& out) const override;
    Vector3 SortPoint() const override;

protected:
    void Awake() override;
    void Update() override;

private:
    Asset<SkeletalFigureData> _figure;
    std::string _animation;  // played from the start when nothing else was set
    bool _loop = true;
    bool _unscaledTime = false;
    Color _color = Color::White();
    mutable SkeletalPlayer _player;
};

}  // namespace engine
