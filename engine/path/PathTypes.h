#pragma once
// The path module's entry in the type registry.

namespace engine {

class TypeRegistry;

/// Registers the curve/path components.
void RegisterPathTypes(TypeRegistry& registry);

}  // namespace engine
