// The scale factor for a screen size: the constant one, or the reference resolution matched by width,
// height or a blend taken in log space so that doubling and halving weigh the same; 1 for a bad size.
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/content/Reflection.h"

namespace engine {

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
    t.Field("uiScaleMode", &CanvasScaler::_uiScaleMode)
        .Field("referenceResolution", &CanvasScaler::_referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::_matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::_scaleFactor);
}

float CanvasScaler::ScaleFactorFor(int width, int height) const {
    if (_uiScaleMode == ScaleMode::ConstantPixelSize) return _scaleFactor;
    // The logarithms below need positive ratios.
    if (width <= 0 || height <= 0 || _referenceResolution.x <= 0 || _referenceResolution.y <= 0) return 1;
    // Blend in log space, so matching halfway treats doubling and halving alike.
    const float lw = std::log2(width / _referenceResolution.x);
    const float lh = std::log2(height / _referenceResolution.y);
    // With a 1080 x 1920 reference, a 2160 x 960 screen gives logs of 1 and -1, so a match of 0.5
    // yields 2^0 = 1.
    return std::pow(2.0f, lw + (lh - lw) * math::Clamp01(_matchWidthOrHeight));
}

}  // namespace engine
