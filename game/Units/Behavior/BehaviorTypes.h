#pragma once
namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the enemy behaviour nodes under their content names.
void RegisterEnemyBehaviourTypes(engine::TypeRegistry& registry);

}  // namespace game
