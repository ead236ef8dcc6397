#pragma once
// The box collider.
#include "engine/physics/Collider.h"

namespace engine {

/// A box of `size`, centred on `center` in the object's space.
class BoxCollider : public Collider {
public:
    const Vector3& Size() const { return _size; }
    void SetSize(const Vector3& size);
    static void Reflect(TypeBuilder<BoxCollider>& t);

protected:
    btCollisionShape* CreateShape(const Vector3& scale, std::string& fault) const override;

private:
    Vector3 _size{1};
};

}  // namespace engine
