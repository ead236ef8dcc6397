#pragma once
// The registration of every engine type, module by module.
namespace engine {
class TypeRegistry;
/// Registers every engine component and data type under its content name. Idempotent.
void RegisterEngineTypes(TypeRegistry& registry);
}  // namespace engine
