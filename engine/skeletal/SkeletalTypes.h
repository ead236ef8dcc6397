#pragma once
// The skeletal figures' entry in the type registry.

namespace engine {

class TypeRegistry;

/// Registers the skeletal figure asset and the world and interface figure components.
void RegisterSkeletalTypes(TypeRegistry& registry);

}  // namespace engine
