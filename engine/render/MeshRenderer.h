#pragma once
// Draws one of the primitive meshes with a material, at its object's transform.
#include "engine/content/Asset.h"
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
public:
    static void Reflect(TypeBuilder<MeshRenderer>& t);

    PrimitiveType MeshType() const { return _mesh; }
    void SetMeshType(PrimitiveType type) { _mesh = type; }
    /// This renderer's own material; changes touch this object only.
    Material& GetMaterial() { return _material; }
    const Material& GetMaterial() const { return _material; }
    void SetMaterial(const Material& material) { _material = material; }
    /// Shortcut for GetMaterial().color = c.
    void SetColor(const Color& c) { _material.color = c; }
    const Color& GetColor() const { return _material.color; }

protected:
    void Awake() override;

private:
    PrimitiveType _mesh = PrimitiveType::Box;
    Material _material;
    Asset<Material> _sharedMaterial;  // when given, copied into _material on creation
};

}  // namespace engine
