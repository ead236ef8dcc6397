#pragma once
// The root of an interface: a screen canvas covers the screen (its world space is screen pixels,
// lower-left origin, scaled by the scale factor); a world canvas hangs in the 3D world (bars above
// units) and is drawn with the main camera.
#include "engine/core/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas final : public Component {
public:
    static void Reflect(TypeBuilder<Canvas>& t);

    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode m) { _renderMode = m; }
    /// Canvas units to screen pixels (a scaler sets it; 1 otherwise).
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float f) { _scaleFactor = f > 0 ? f : 1; }
    /// Higher orders are drawn later, on top, and take pointer hits first.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int o) { _sortingOrder = o; }

    /// Lays the canvas over a screen of this size (screen canvases) and sizes its rectangle.
    void FitScreen(int width, int height);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    int _sortingOrder = 0;
    float _scaleFactor = 1;
};

}  // namespace engine
