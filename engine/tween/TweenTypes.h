#pragma once
namespace engine {
class TypeRegistry;
/// Registers the easing and loop enumerations (component fields of the game hold them).
void RegisterTweenTypes(TypeRegistry& registry);
}  // namespace engine
