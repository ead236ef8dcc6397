#pragma once
// Sets its canvas's scale factor from the screen size: constant, or scaled against a reference
// resolution (1080 x 1920 by default) matching the width (0), the height (1) or a log blend between.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler final : public Component {
public:
    static void Reflect(TypeBuilder<CanvasScaler>& t);

    ScaleMode GetScaleMode() const { return _uiScaleMode; }
    void SetScaleMode(ScaleMode m) { _uiScaleMode = m; }
    const Vector2& ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(const Vector2& r) { _referenceResolution = r; }
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float m) { _matchWidthOrHeight = math::Clamp01(m); }
    void SetConstantScaleFactor(float f) { _scaleFactor = f > 0 ? f : 1; }

    /// The scale factor for a screen of this size.
    float ScaleFactorFor(int width, int height) const;

private:
    ScaleMode _uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 _referenceResolution{1080, 1920};
    float _matchWidthOrHeight = 0;
    float _scaleFactor = 1;
};

}  // namespace engine
