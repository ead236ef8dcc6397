#include "game/HitSystem/EnemyBone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/HitSystem/HitData.h"
#include "game/Units/IUnit.h"

namespace game {

void EnemyBone::Hit(const HitData& hitData) {
    if (IUnit* unit = Unit()) unit->Hit(hitData);
}

// The first step of a contact counts as well as the later ones: a blow that touches for a single
// step must still reach the unit.
void EnemyBone::OnCollisionEnter(const engine::Collision& collision) {
    Contact(collision.collider);
}
void EnemyBone::OnCollisionStay(const engine::Collision& collision) {
    Contact(collision.collider);
}
void EnemyBone::OnTriggerEnter(engine::Collider* other) {
    Contact(other);
}
void EnemyBone::OnTriggerStay(engine::Collider* other) {
    Contact(other);
}

void EnemyBone::Contact(engine::Collider* other) {
    game::RagdolledBone* bone = _ragdolledBone.Get();
    if (!bone || !other) return;
    Hit(HitData(other->transform()->Position(), transform()->Position(), other, bone));
}

void EnemyBone::OnDestroy() {
    // A part lost to a kill volume takes the enemy with it.
    if (IUnit* unit = Unit())
        if (auto* component = dynamic_cast<engine::Component*>(unit))
            if (!component->gameObject()->IsDestroying()) engine::Object::Destroy(component->gameObject());
}

}  // namespace game
