#pragma once
// The rendering module's entry in the type registry.
namespace engine {
class TypeRegistry;
/// Registers the rendering components (Camera, MeshRenderer, LineRenderer, TrailRenderer,
/// ParticleSystem, Light) and their data types under their content names.
void RegisterRenderTypes(TypeRegistry& registry);
}  // namespace engine
