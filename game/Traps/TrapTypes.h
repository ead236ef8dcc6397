#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the traps, damagers, pushers, buttons and doors under their content names.
void RegisterTrapTypes(engine::TypeRegistry& registry);

}  // namespace game
