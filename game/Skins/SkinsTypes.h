#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// The card views, the reward screen's cards, the shop and the cases.
void RegisterSkinsTypes(engine::TypeRegistry& r);

}  // namespace game
