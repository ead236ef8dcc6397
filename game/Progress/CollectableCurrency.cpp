/*
 * Turns a touch by the hero's body into a one-time payment. The trigger callback filters by layer
 * and calls Collect, which marks the pick-up as taken, switches off its physics, tells the
 * listeners and the controller, then pays the progress record. The delayed removal starts last, so
 * the object is still there while its animations play.
 */
#include "game/Progress/CollectableCurrency.h"

#include "engine/animation/Animator.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/Audio/GameSounds.h"
#include "game/HitSystem/UnitLayers.h"
#include "game/Progress/CollectController.h"
#include "game/Progress/ProgressObserver.h"

namespace game {

void CollectableCurrency::Reflect(engine::TypeBuilder<CollectableCurrency>& t) {
    t.Base<Collectable>()
        .Field("_count", &CollectableCurrency::_count)
        .Field("_currencyType", &CollectableCurrency::_currencyType)
        .Field("_curencyAddedAnimator", &CollectableCurrency::_curencyAddedAnimator)
        .Field("_textAmount", &CollectableCurrency::_textAmount);
}

void CollectableCurrency::OnTriggerEnter(engine::Collider* other) {
    if (other && other->gameObject()->Layer() == UnitLayers::HeroBones) Collect();
}

void CollectableCurrency::Collect() {
    // Several body parts touch it in one step: the first one takes it.
    if (_isCollected) return;
    _isCollected = true;
    if (_textAmount) _textAmount->SetText("+" + std::to_string(_count));
    if (_curencyAddedAnimator) _curencyAddedAnimator->SetEnabled(true);
    if (_collider) _collider->SetEnabled(false);
    if (_rigidbody) engine::Object::Destroy(_rigidbody.Get());
    GameSounds::Play("PickUp", transform()->Position());
    // Listeners are called before the balance changes, so a handler that reads the record here
    // still finds the old amount.
    Collected.Invoke(_currencyType, _count);
    if (_animator) _animator->SetTrigger("Open");
    if (CollectController* controller = CollectController::Instance()) controller->CollectCurrency(this);
    if (ProgressObserver* progress = ProgressObserver::Instance()) {
        progress->AddCurrency(_currencyType, _count);
        // AddCurrency changes the balance in memory only; this write makes the payment last.
        ProgressObserver::Save();
    }
    StartCoroutine(CorDestroy());
}

}  // namespace game
