#include "game/Units/StrongEnemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/Audio/GameSounds.h"
#include "game/BController/BehaviourController.h"
#include "game/Effects/EffectsManager.h"
#include "game/HitSystem/HitData.h"
#include "game/HitSystem/UnitLayers.h"
#include "game/Units/FindInterface.h"
#include "game/Units/ISequenceObserver.h"

namespace game {

namespace {
const char* const kBalanceIsLost = "BalanceIsLost";
}

void StrongEnemy::Awake() {
    Unit::Awake();
    _currentHealth = _maxHealh;
    _ragdoll.Reset(FindInterface<IRagdollController>(gameObject()));
    // A template that leaves the pusher unset still throws the struck part, with the pusher it carries.
    if (!_ragdollPusher) _ragdollPusher.Reset(GetComponent<PrettyRagdollPusher>());
    BehaviourController* controller = GetComponent<BehaviourController>();
    _behaviourController.Reset(controller);
    _hasBalanceIsLost = controller && controller->Parameters.GetParametr(kBalanceIsLost);
    if (!_hasBalanceIsLost) engine::Log::Error("Parameter {} not found.", kBalanceIsLost);
    if (IUniInitializer* initializer = FindInterface<IUniInitializer>(gameObject()))
        initializer->Initialize(this);
}

void StrongEnemy::Hit(const HitData& hitData) {
    if (_isPlayerHited) return;
    if (RefuseHit(hitData)) return;
    engine::Collider* collider = hitData.HitCollider.Get();
    const int layer = collider ? collider->gameObject()->Layer() : -1;
    if (layer != UnitLayers::HeroBones && layer != UnitLayers::HurtsEnemies) return;
    const float now = engine::Time::GameTime();
    if (now < _timeNextHit) return;
    _timeNextHit = now + _hitDelay;

    SetHealth(_currentHealth - hitData.Damage);
    BehaviourController* controller = _behaviourController.Get();
    // How hard the blow sounds goes by how fast the part that struck was moving.
    float speed = 0;
    if (collider)
        if (engine::Rigidbody* body = collider->AttachedRigidbody()) speed = glm::length(body->Velocity());
    if (_currentHealth > 0) {
        GameSounds::Play("EnemyHit", hitData.HitPoint, speed);
        if (controller) controller->SetBool("IsStunned", true);
        return;
    }

    StopAllCoroutines();
    GameSounds::Play("KillingBlow", hitData.HitPoint, speed);
    if (EffectsManager* effects = EffectsManager::Instance())
        effects->CreateEffect(EffectType::Hit, hitData.HitPoint);
    // A dead enemy is a ragdoll. It goes ragdoll before the struck part is thrown, since an animated
    // (kinematic) part takes no force and the switch zeroes every part's velocity.
    if (IRagdollController* ragdoll = _ragdoll.Get()) ragdoll->TryActivate();
    if (hitData.HitedBone && layer == UnitLayers::HeroBones)
        if (PrettyRagdollPusher* pusher = _ragdollPusher.Get())
            pusher->PushBones({hitData.HitedBone}, (hitData.HitPoint - hitData.From) * _hitForce);
    _isPlayerHited = true;
    Kill();
    DieHandler();
    if (_sequenceObserver && !_sequenceObserverLife.IsDestroyed()) _sequenceObserver->Passed(this);
    // Written directly: the graph is evaluated once, by the IsDead write below.
    if (controller && _hasBalanceIsLost)
        if (BehaviourControllerParameter* p = controller->Parameters.GetParametr(kBalanceIsLost))
            p->BoolValue = true;
    if (controller) controller->SetBool("IsDead", true);
}

void StrongEnemy::BalanceIsLost() {
    _currentHealth = 0;
    _timeNextHit = 0;
    if (!BalancelIsLost.Empty()) BalancelIsLost.Invoke(this);
}

void StrongEnemy::Init(ISequenceObserver* observer) {
    _sequenceObserver = observer;
    _sequenceObserverLife.Reset(dynamic_cast<engine::Object*>(observer));
}

}  // namespace game
