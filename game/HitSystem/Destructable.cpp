#include "game/HitSystem/Destructable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/Audio/GameSounds.h"
#include "game/GameManager/TrashCollector.h"
#include "game/HitSystem/DestructDetector.h"

namespace game {

void Destructable::Awake() {
    if (engine::GameObject* broken = _destructed.Get()) broken->SetActive(false);
}

void Destructable::OnCollisionEnter(const engine::Collision& collision) {
    TryDestruct(collision.gameObject);
}

void Destructable::OnTriggerEnter(engine::Collider* other) {
    TryDestruct(other ? other->gameObject() : nullptr);
}

void Destructable::TryDestruct(engine::GameObject* other) {
    // Several contacts can begin in one step, and the object only goes at the end of the frame.
    if (!other || gameObject()->IsDestroying()) return;
    if (DestructDetector* detector = DestructDetector::Instance();
        detector && !detector->CheckDestruct(other->Layer()))
        return;
    if (engine::GameObject* broken = _destructed.Get()) {
        // Out from under this object, so the broken version stays when this one goes.
        broken->transform()->SetParent(TrashCollector::Node());
        broken->SetActive(true);
    }
    GameSounds::Play("ShelfBroken", transform()->Position());
    Destructed.Invoke();
    engine::Object::Destroy(gameObject());
}

}  // namespace game
