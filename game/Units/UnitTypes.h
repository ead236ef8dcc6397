#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
/// Registers the units, the hit system and the ragdoll types under their content names.
void RegisterUnitTypes(engine::TypeRegistry& registry);
}  // namespace game
