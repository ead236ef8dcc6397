#pragma once
namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the projectiles, their manager and the firing patterns under their content names.
void RegisterProjectileTypes(engine::TypeRegistry& registry);

}  // namespace game
