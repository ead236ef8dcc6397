#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
/// Registers the decoration components (skeletal animator, random start frame).
void RegisterDecorTypes(engine::TypeRegistry& registry);
}  // namespace game
