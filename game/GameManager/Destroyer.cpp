#include "game/GameManager/Destroyer.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/core/Transform.h"
#include "game/Audio/GameSounds.h"
#include "game/Units/Unit.h"

namespace game {

void Destroyer::DestoroyObject(engine::GameObject* object) {
    if (!engine::IsAlive(object) || object->IsDestroying()) return;
    // A unit that loses a body part here is dead: without its Died the level would never hear of it
    // (a hero fallen out of the level must lose it).
    if (Unit* unit = object->GetComponentInParent<Unit>(true); unit && unit->IsAlive()) unit->Kill();
    GameSounds::Play("Goo", object->transform()->Position());
    engine::Object::Destroy(object);
}

void Destroyer::OnCollisionEnter(const engine::Collision& collision) {
    DestoroyObject(collision.gameObject);
}

void Destroyer::OnTriggerEnter(engine::Collider* other) {
    if (other) DestoroyObject(other->gameObject());
}

}  // namespace game
