#pragma once
// The tween module's entry in the type registry.
namespace engine {
class TypeRegistry;
/// Registers the easing and loop enumerations (component fields of the game hold them).
void RegisterTweenTypes(TypeRegistry& registry);
}  // namespace engine
