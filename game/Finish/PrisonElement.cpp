/*
 * Switches a cage part between held and falling, changing its collider and body together. Start
 * holds it; Prison::Break releases it and then moves it under the trash node.
 */
#include "game/Finish/PrisonElement.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameManager/TrashCollector.h"

namespace game {

void PrisonElement::Awake() {
    _rigidbody.Reset(GetComponent<engine::Rigidbody>());
    _collider.Reset(GetComponent<engine::Collider>());
}

void PrisonElement::Start() {
    SetActive(false);
}

void PrisonElement::SetActive(bool loose) {
    // Checked before any physics change, so the call from Start already moves such a part out of
    // the cage.
    if (_ignoreActivate) {
        transform()->SetParent(TrashCollector::Node());
        return;
    }
    if (engine::Collider* c = _collider.Get()) c->SetEnabled(loose);
    if (engine::Rigidbody* rb = _rigidbody.Get()) {
        rb->SetIsKinematic(!loose);
        rb->SetUseGravity(loose);
    }
    if (loose) transform()->SetParent(nullptr);
}

}  // namespace game
