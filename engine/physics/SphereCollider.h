#pragma once
// The sphere collider.
#include "engine/physics/Collider.h"

namespace engine {

/// A sphere of `radius`; a non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    static void Reflect(TypeBuilder<SphereCollider>& t);

protected:
    btCollisionShape* CreateShape(const Vector3& scale, std::string& fault) const override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
