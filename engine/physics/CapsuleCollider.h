#pragma once
// The capsule collider.
#include "engine/physics/Collider.h"

namespace engine {

/// A capsule of `radius` and total `height` (caps included) along `direction` (0 x, 1 y, 2 z).
class CapsuleCollider : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    int Direction() const { return _direction; }
    void SetDirection(int axis);
    static void Reflect(TypeBuilder<CapsuleCollider>& t);

protected:
    btCollisionShape* CreateShape(const Vector3& scale, std::string& fault) const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace engine
