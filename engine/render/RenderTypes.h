#pragma once
namespace engine {
class TypeRegistry;
/// Registers the rendering components (Camera, MeshRenderer, LineRenderer, TrailRenderer,
/// ParticleSystem, Light) and their data types under their content names.
void RegisterRenderTypes(TypeRegistry& registry);
}  // namespace engine
