#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Wallet, pick-ups, rewards, quests and the daily bonus.
void RegisterEconomyTypes(engine::TypeRegistry& r);

}  // namespace game
