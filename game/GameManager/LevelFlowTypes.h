#pragma once
namespace engine {
class TypeRegistry;
}

namespace game {
/// Registers the level-flow, camera, time, effects and skin components under their content names.
void RegisterLevelFlowTypes(engine::TypeRegistry& registry);
}  // namespace game
