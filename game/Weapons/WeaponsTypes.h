#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
/// Registers the weapons and the units' dressing (painters, speech bubble) under their content names.
void RegisterWeaponsTypes(engine::TypeRegistry& registry);
}  // namespace game
