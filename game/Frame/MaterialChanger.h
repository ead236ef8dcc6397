#pragma once
#include "engine/core/Math.h"

namespace game {

/// Colour helpers of the unit painter and the interface.
struct MaterialChanger {
    /// Each channel of `origin` moved toward `target` by at most `step`.
    static engine::Color MoveTowards(const engine::Color& origin, const engine::Color& target, float step);
    /// Opaque grey of the colour's luminance (0.299 r + 0.587 g + 0.114 b), scaled by `multiplier`
    /// and kept within [0, 1].
    static engine::Color ToGrayScale(const engine::Color& color, float multiplier = 1.0f);
};

}  // namespace game
