#pragma once
// The convex mesh collider.
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

/// The convex hull of `vertices` (object space). Only convex hulls are supported: a collider with
/// `convex` false is still built as the hull, with a warning.
class MeshCollider : public Collider {
public:
    const std::vector<Vector3>& Vertices() const { return _vertices; }
    void SetVertices(std::vector<Vector3> vertices);
    bool Convex() const { return _convex; }
    void SetConvex(bool convex) { _convex = convex; }
    static void Reflect(TypeBuilder<MeshCollider>& t);

protected:
    btCollisionShape* CreateShape(const Vector3& scale, std::string& fault) const override;

private:
    std::vector<Vector3> _vertices;
    bool _convex = true;
};

}  // namespace engine
