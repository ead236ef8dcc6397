#pragma once
// A weapon held in a unit's hand: a kinematic body with its collider off while held, shown or hidden
// by its controller; dropped, it becomes loose debris that falls and tumbles on the dropped-weapons
// layer under the level's trash node.
#include "engine/content/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Weapons/Staff.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class WeaponStaff : public Staff {
public:
    /// Shows the weapon's object.
    void Activate() override;
    /// Hides the weapon's object.
    void Deactivate() override;
    /// Turns the weapon into a loose physics object on layer 30 under the trash node.
    void Drop(Unit* unit) override;

    /// The muzzle projectiles leave from (null for melee weapons).
    engine::Transform* ShootStansform() const { return _shootTransform.Get(); }
    /// The weapon's rigid body (null when it has none).
    engine::Rigidbody* Body() const { return _rigidbody.Get(); }
    /// The weapon's collider (null when it has none).
    engine::Collider* GetCollider() const { return _collider.Get(); }
    /// Whether it has been dropped.
    bool Dropped() const { return _dropped; }

    static void Reflect(engine::TypeBuilder<WeaponStaff>& t) {
        t.Base<Staff>().Field("_shootTransform", &WeaponStaff::_shootTransform);
    }

protected:
    void Awake() override;

private:
    /// Finds the collider and body and makes them a held weapon's; once only.
    void Bind();

    engine::Ref<engine::Transform> _shootTransform;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Rigidbody> _rigidbody;
    bool _bound = false;
    bool _dropped = false;
};

}  // namespace game
