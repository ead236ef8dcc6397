#pragma once

namespace engine {

class TypeRegistry;

/// Registers the curve/path components.
void RegisterPathTypes(TypeRegistry& registry);

}  // namespace engine
