// Registers the render enums (primitive, particle shape, simulation space), the Material and ParticleBurst
// structs and the camera, light, renderer, particle and showcase components with the type registry.
#include "engine/render/RenderTypes.h"

#include "engine/content/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Oscillator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& registry) {
    // The numbers are written out by hand and have to agree with the enum declarations, because a
    // mismatch would still compile. Box to Quad take 0 to 4, the same range the renderer uses to
    // index its five meshes.
    registry.AddEnum<PrimitiveType>(
        "PrimitiveType", {{"Box", 0}, {"Sphere", 1}, {"Capsule", 2}, {"Cylinder", 3}, {"Quad", 4}});
    registry.AddEnum<ParticleShape>("ParticleShape", {{"Sphere", 0}, {"Cone", 1}, {"Point", 2}});
    registry.AddEnum<SimulationSpace>("SimulationSpace", {{"Local", 0}, {"World", 1}});
    registry.AddStruct<Material>("Material");
    registry.AddStruct<ParticleBurst>("ParticleBurst");
    registry.AddComponent<Camera>("Camera");
    registry.AddComponent<Light>("Light");
    registry.AddComponent<MeshRenderer>("MeshRenderer");
    registry.AddComponent<LineRenderer>("LineRenderer");
    registry.AddComponent<TrailRenderer>("TrailRenderer");
    registry.AddComponent<ParticleSystem>("ParticleSystem");
    registry.AddComponent<Oscillator>("Oscillator");
    registry.AddComponent<LineWave>("LineWave");
}

}  // namespace engine
