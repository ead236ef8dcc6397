#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
/// Registers the run's persistent pieces: the level manager and its tables, the platform selector,
/// the progress record and holder, the other save records, the save-file registry.
void RegisterSaveTypes(engine::TypeRegistry& registry);
}  // namespace game
