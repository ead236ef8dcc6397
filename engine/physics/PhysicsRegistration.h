#pragma once
// The physics module's entry in the type registry.
namespace engine {
class TypeRegistry;
/// Registers the physics components and the "PhysicsSettings" asset under their content names.
void RegisterPhysicsTypes(TypeRegistry& registry);
}  // namespace engine
