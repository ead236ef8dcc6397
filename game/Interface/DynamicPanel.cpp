/*
 * Lets content set `_order`, which Awake compares to choose the layer.
 */
#include "game/Interface/DynamicPanel.h"

#include "engine/content/Reflection.h"

namespace game {

void DynamicPanel::Reflect(engine::TypeBuilder<DynamicPanel>& t) {
    t.Field("_order", &DynamicPanel::_order);
}

}  // namespace game
