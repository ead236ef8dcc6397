/*
 * Scales the bias before adding it: 100 units at factor 2 start 200 away.
 */
#include "game/Interface/SlideTween.h"

#include "game/Inputs/AdaptiveScreen.h"

namespace game {

engine::Vector3 SlideStart(const engine::Vector3& defaultPosition, const engine::Vector3& startBias) {
    return defaultPosition + startBias * AdaptiveScreen::ScaleFactor();
}

}  // namespace game
