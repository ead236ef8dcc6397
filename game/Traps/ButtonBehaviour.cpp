/*
 * Turns the first valid touch of a floor button into a change of its behaviour graph. Collisions
 * and triggers both lead to ActivateButton, which filters by layer, sets "IsOpen", has the
 * controller update its state and then tells the sequence observer, if one was given. "IsOpen"
 * doubles as the button's own pressed flag, so there is no separate one to keep in step.
 */
#include "game/Traps/ButtonBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Transform.h"
#include "game/Audio/GameSounds.h"
#include "game/BController/BehaviourController.h"
#include "game/HitSystem/UnitLayers.h"
#include "game/Units/ISequenceObserver.h"

namespace game {

void ButtonBehaviour::Start() {
    if (BehaviourController* controller = Controller()) {
        _isOpenBool = controller->Parameters.GetParametr("IsOpen");
        // Kept beside the raw parameter pointer, which dangles once the controller is destroyed;
        // code here checks this reference before using the parameter.
        _controllerLife = controller;
    }
    if (!_isOpenBool) engine::Log::Error("Button '{0}' has no graph with \"IsOpen\"", gameObject()->Name());
    _animator = GetComponent<engine::Animator>();
    _collider = GetComponent<engine::Collider>();
}

bool ButtonBehaviour::IsOpen() const {
    return _isOpenBool && _controllerLife.Get() && _isOpenBool->BoolValue;
}

void ButtonBehaviour::ActivateButton(engine::GameObject* other) {
    // IsOpen covers a repeated touch, such as a second body part landing on the button. Without a
    // parameter from Start, touches are ignored.
    if (!IsActive() || !_isOpenBool || !_controllerLife.Get() || IsOpen() || !other) return;
    if (other->Layer() != UnitLayers::PressesButtons && other->Layer() != UnitLayers::HeroBones) return;
    engine::EventLog::Record("ButtonPressed", {{"name", gameObject()->Name()}, {"by", other->Name()}});
    if (engine::ParticleSystem* effect = _activeEffect.Get()) {
        effect->Stop();
        effect->gameObject()->SetActive(false);
    }
    // Set before UpdateState, so the graph is evaluated with the new value. From here on IsOpen is
    // true, and another call returns at the top.
    _isOpenBool->SetBoolValue(true);
    GameSounds::Play("TrapButton", transform()->Position());
    if (BehaviourController* controller = Controller()) controller->UpdateState();
    if (engine::Animator* animator = _animator.Get()) animator->SetEnabled(true);
    // A button is pressed once.
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
    // Reported last, when the graph has been updated and the collider is off. Buttons outside a
    // sequence have no observer.
    if (_sequenceObserver) {
        _sequenceObserver->Passed(this);
        engine::Log::Info("button activated");
    }
}

void ButtonBehaviour::OnCollisionEnter(const engine::Collision& collision) {
    ActivateButton(collision.gameObject);
}

void ButtonBehaviour::OnTriggerEnter(engine::Collider* other) {
    // A null collider becomes a null object, which ActivateButton refuses.
    ActivateButton(other ? other->gameObject() : nullptr);
}

void ButtonBehaviour::Reflect(engine::TypeBuilder<ButtonBehaviour>& t) {
    // Just the effect comes from content; the parameter, animator and collider are looked up in
    // Start.
    t.Base<BaseBehaviour>().Field("_activeEffect", &ButtonBehaviour::_activeEffect);
}

}  // namespace game
