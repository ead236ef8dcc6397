#include "game/GameManager/Destroyer.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"

namespace game {

void Destroyer::DestoroyObject(engine::GameObject* object) {
    if (!engine::IsAlive(object) || object->IsDestroying()) return;
    engine::Object::Destroy(object);
}

void Destroyer::OnCollisionEnter(const engine::Collision& collision) {
    DestoroyObject(collision.gameObject);
}

void Destroyer::OnTriggerEnter(engine::Collider* other) {
    if (other) DestoroyObject(other->gameObject());
}

}  // namespace game
