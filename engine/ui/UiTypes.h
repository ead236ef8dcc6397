#pragma once
// The interface module's entry in the type registry.
namespace engine {
class TypeRegistry;
/// Registers the interface components and the sprite and icon assets under their content names.
void RegisterUiTypes(TypeRegistry& registry);
}  // namespace engine
