// The mesh renderer's content fields, and its copy of a shared material taken on Awake, so a later colour
// change on this object leaves the other users of the material alone.
#include "engine/render/MeshRenderer.h"

#include "engine/content/Reflection.h"

namespace engine {

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.Field("_mesh", &MeshRenderer::_mesh)
        .Field("_material", &MeshRenderer::_material)
        .Field("_sharedMaterial", &MeshRenderer::_sharedMaterial);
}

void MeshRenderer::Awake() {
    if (_sharedMaterial) _material = *_sharedMaterial;
}

}  // namespace engine
