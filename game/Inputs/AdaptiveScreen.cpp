/*
 * Exposes the canvas reference to content under the name "Canvas", without an underscore.
 */
#include "game/Inputs/AdaptiveScreen.h"

#include "engine/content/Reflection.h"

namespace game {

void AdaptiveScreen::Reflect(engine::TypeBuilder<AdaptiveScreen>& t) {
    t.Field("Canvas", &AdaptiveScreen::_canvas);
}

}  // namespace game
