/*
 * Runs the hero's health, healing and steering on top of Unit. Awake gathers the ragdoll, the
 * pusher and the initializer; Start puts them to use and subscribes to the input panel. From then
 * on Hit lowers the health and either kills the hero or restarts the healing coroutine CorHill,
 * while OnHoldTap turns a held finger into pushes on the body.
 */
#include "game/Units/PlayerController.h"

#include <algorithm>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "engine/time/Time.h"
#include "game/Audio/GameSounds.h"
#include "game/Frame/GameSettingsBeahviour.h"
#include "game/HitSystem/HitData.h"
#include "game/Inputs/InputPanel.h"
#include "game/Move/WebShooter.h"
#include "game/Units/FindInterface.h"

namespace game {

void PlayerController::Reflect(engine::TypeBuilder<PlayerController>& t) {
    t.Base<Unit>()
        .Field("_head", &PlayerController::_head)
        .Field("_hips", &PlayerController::_hips)
        .Field("_webShooter", &PlayerController::_webShooter)
        .Field("_skinType", &PlayerController::_skinType)
        .Field("_amIRotate", &PlayerController::_amIRotate)
        .Field("_pushForce", &PlayerController::_pushForce)
        .Field("_hillDelay", &PlayerController::_hillDelay)
        .Field("_hillSpeed", &PlayerController::_hillSpeed);
}

void PlayerController::Awake() {
    Unit::Awake();
    _ragdoll.Reset(FindInterface<IRagdollController>(gameObject()));
    _ragdollPusher.Reset(FindInterface<IRagdollPusher>(gameObject()));
    _uniInitializer.Reset(FindInterface<IUniInitializer>(gameObject()));
    if (game::WebShooter* shooter = _webShooter.Get()) shooter->Init(this);
}

void PlayerController::Start() {
    IRagdollController* ragdoll = _ragdoll.Get();
    // The pusher gets its bones from the ragdoll, so it is initialized only when both are present.
    if (IRagdollPusher* pusher = _ragdollPusher.Get(); pusher && ragdoll)
        pusher->Init(ragdoll->GetRagdollParametrs().RagdolledBones());
    // The hero is a physics body from its first frame and stays one.
    if (ragdoll) ragdoll->TryActivate();
    if (IUniInitializer* initializer = _uniInitializer.Get()) initializer->Initialize(this);
    if (InputPanel* panel = InputPanel::Instance()) {
        _inputPanel = panel;
        panel->HoldTap.Subscribe(this, &PlayerController::OnHoldTap);
    }
}

void PlayerController::Hit(const HitData& hitData) {
    if (!_isAlive) return;
    if (RefuseHit(hitData)) return;
    _currentHealth -= hitData.Damage;
    // Listeners hear the new health before death is decided, and it can be below 0 because nothing
    // clamps it.
    RaiseGetDamage(_currentHealth);
    if (GameSettingsBeahviour* holder = GameSettingsBeahviour::Instance())
        if (GameSettings* settings = holder->Settings(); settings && settings->Vibrate)
            engine::Haptics::LightImpact();
    if (_currentHealth <= 0) {
        GameSounds::Play("HeroDown", hitData.HitPoint);
        Kill();
        return;
    }
    GameSounds::Play("HeroHit", hitData.HitPoint, hitData.Damage);
    // Every blow the hero survives restarts the pause before healing.
    StopAllCoroutines();
    StartCoroutine(CorHill());
}

engine::Routine PlayerController::CorHill() {
    // With the default delay of 2, blows at 0 s and 1.5 s let healing begin at about 3.5 s.
    co_await engine::WaitForSeconds(_hillDelay);
    while (true) {
        co_await engine::WaitForEndOfFrame();
        // An exact comparison is enough because the min and max below land on _maxHealh itself.
        // With a maximum of 1, a health of 0.995 and a step of 0.02, min(1, 1.015) gives 1, and
        // the next pass ends the coroutine.
        if (_currentHealth == _maxHealh) co_return;
        const float step = _hillSpeed * engine::Time::DeltaTime();
        // Health above the maximum is brought down at the same rate, so the loop ends from either
        // side.
        _currentHealth = _currentHealth < _maxHealh ? std::min(_maxHealh, _currentHealth + step)
                                                    : std::max(_maxHealh, _currentHealth - step);
        RaiseGetDamage(_currentHealth);
    }
}

void PlayerController::Kill() {
    // Kill can be called without a blow, and a healing coroutine left running would go on raising
    // a dead hero's health.
    StopAllCoroutines();
    Unit::Kill();
}

void PlayerController::OnHoldTap(const InputData& inputData) {
    if (!_isAlive || !_amIRotate) return;
    game::WebShooter* shooter = _webShooter.Get();
    if (!shooter || !shooter->ConnectJoint() || !shooter->ConnectJoint()->IsConnected) return;
    engine::Vector3 direction = inputData.Point - Position();
    const float length = glm::length(direction);
    // A finger right on the hips gives no direction, so the push becomes zero instead of a
    // division by almost nothing. An offset of (3, 4, 0) has length 5 and becomes (0.6, 0.8, 0),
    // so distance does not change the strength.
    direction = length <= 1e-5f ? engine::Vector3(0) : direction / length;
    if (IRagdollPusher* pusher = _ragdollPusher.Get())
        pusher->Push(direction * _pushForce * engine::Time::DeltaTime());
}

void PlayerController::Push(const engine::Vector3& direction) {
    if (IRagdollPusher* pusher = _ragdollPusher.Get()) pusher->Push(direction);
}

void PlayerController::ShotDown() {
    if (game::WebShooter* shooter = _webShooter.Get())
        if (game::ConnectJoint* joint = shooter->ConnectJoint()) joint->Disconnect();
}

engine::Vector3 PlayerController::Position() const {
    engine::Transform* hips = _hips.Get();
    return hips ? hips->Position() : transform()->Position();
}

void PlayerController::OnDestroy() {
    Unit::OnDestroy();
    // _inputPanel is set only when Start found a panel, so this undoes exactly the subscription
    // made there.
    if (InputPanel* panel = _inputPanel.Get()) panel->HoldTap.Unsubscribe(this, &PlayerController::OnHoldTap);
    if (game::WebShooter* shooter = _webShooter.Get(); shooter && !shooter->IsDestroyed)
        engine::Object::Destroy(shooter->gameObject());
}

}  // namespace game
