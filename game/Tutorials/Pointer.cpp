/*
 * Places the tap hint's hand at a random pixel and plays its click animation, choosing between the
 * rectangle of a given area and a band around the screen's centre.
 */
#include "game/Tutorials/Pointer.h"

#include <algorithm>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenMetrics.h"
#include "game/Decor/SkeletalAnimator.h"

namespace game {

void Pointer::Reflect(engine::TypeBuilder<Pointer>& t) {
    t.Field("_skeletalAnimator", &Pointer::_skeletalAnimator).Field("_area", &Pointer::_area);
}

void Pointer::SetRandomPosition() {
    gameObject()->SetActive(true);
    if (_area) {
        // A screen canvas's world space is screen pixels: a spot between the area's corners.
        const auto c = _area->WorldCorners();
        // Corners 0 and 2 lie opposite each other; sorting each axis keeps the lower bound first
        // even if the rectangle is mirrored.
        const float x = engine::Random::Range(std::min(c[0].x, c[2].x), std::max(c[0].x, c[2].x));
        const float y = engine::Random::Range(std::min(c[0].y, c[2].y), std::max(c[0].y, c[2].y));
        SetPosition({x, y, 0});
        if (_skeletalAnimator) _skeletalAnimator->Play("ClickCircle", false, 0);
        return;
    }
    const float w = static_cast<float>(engine::ScreenMetrics::Width());
    const float h = static_cast<float>(engine::ScreenMetrics::Height());
    // A width of 1300 gives the bounds 1000 and 300, the middle 700 pixels or about 54 % of the
    // axis; y follows the same rule.
    const float x = engine::Random::Range(w / 1.3f, w - w / 1.3f);
    const float y = engine::Random::Range(h / 1.3f, h - h / 1.3f);
    SetPosition({x, y, 0});
    if (_skeletalAnimator) _skeletalAnimator->Play("ClickCircle", false, 0);
}

void Pointer::SetPosition(const engine::Vector3& position) {
    // A screen canvas's world space is screen pixels.
    transform()->SetPosition(position);
}

}  // namespace game
