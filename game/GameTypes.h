#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
/// Registers every game component and data type under its content name. Idempotent.
void RegisterGameTypes(engine::TypeRegistry& registry);
}  // namespace game
