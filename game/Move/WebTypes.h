#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
/// Registers the touch, web, rope and limb components under their content names.
void RegisterWebTypes(engine::TypeRegistry& registry);
}  // namespace game
