/*
 * Stateless colour arithmetic, done per channel.
 */
#include "game/Frame/MaterialChanger.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
float Towards(float from, float to, float step) {
    // Lands exactly on the target instead of stepping past it: 0.95 toward 1 by 0.1 gives 1, not
    // 1.05.
    if (std::fabs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}
}  // namespace

engine::Color MaterialChanger::MoveTowards(const engine::Color& origin, const engine::Color& target,
                                           float step) {
    return {Towards(origin.r, target.r, step), Towards(origin.g, target.g, step),
            Towards(origin.b, target.b, step), Towards(origin.a, target.a, step)};
}

engine::Color MaterialChanger::ToGrayScale(const engine::Color& color, float multiplier) {
    // The weights add up to 1, so white at multiplier 2 reaches 2 and is clamped to 1.
    const float l =
        std::clamp((0.299f * color.r + 0.587f * color.g + 0.114f * color.b) * multiplier, 0.0f, 1.0f);
    return {l, l, l, 1.0f};
}

}  // namespace game
