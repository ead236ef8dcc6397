#pragma once
// The animation module's entry in the type registry.
namespace engine {
class TypeRegistry;
/// Registers the animator, its controller and clip assets, and the rigging components.
void RegisterAnimationTypes(TypeRegistry& registry);
}  // namespace engine
