/*
 * Keeps a doorway blocked by a box object and destroys that object when the graph enters this
 * state. Awake aligns the two position markers with the door's sides and sets up or removes the
 * damaging parts. Start records whether the graph was already open, and OnEnter decides by that
 * record. The box reference is also the door's state: once it is empty, the doors count as opened.
 */
#include "game/Traps/DoorsBeahviour.h"

#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/Audio/GameSounds.h"
#include "game/BController/BehaviourController.h"
#include "game/Traps/Pusher.h"
#include "game/Traps/TrapDamager.h"

namespace game {

void DoorsBeahviour::Awake() {
    engine::BoxCollider* box = _boxCollider.Get();
    // Both markers take the rotation of the blocking box, or the door's own when there is no box.
    // A marker whose side is not set keeps its position and is just rotated.
    const engine::Quaternion rotation = box ? box->transform()->Rotation() : transform()->Rotation();
    if (engine::Transform* pos1 = _pos1.Get()) {
        if (engine::Transform* side1 = _side1.Get()) pos1->SetPosition(side1->Position());
        pos1->SetRotation(rotation);
    }
    if (engine::Transform* pos2 = _pos2.Get()) {
        if (engine::Transform* side2 = _side2.Get()) pos2->SetPosition(side2->Position());
        pos2->SetRotation(rotation);
    }
    // Harmless doors lose both components, so they neither burn nor push. Damaging ones keep the
    // pusher as it is and pass the delay and damage set on the door to the damager.
    if (!_isDamagable) {
        if (TrapDamager* damager = _trapDamager.Get()) engine::Object::Destroy(damager);
        if (Pusher* pusher = _pusher.Get()) engine::Object::Destroy(pusher);
    } else if (TrapDamager* damager = _trapDamager.Get()) {
        damager->Init(_damageDelay, _damgae);
    }
}

void DoorsBeahviour::Start() {
    BehaviourController* controller = Controller();
    const BehaviourControllerParameter* isOpen =
        controller ? controller->Parameters.GetParametr("IsOpen") : nullptr;
    // A snapshot, not refreshed later. Without a controller or the parameter it is false, so
    // entering the state opens the doors.
    _isOpen = isOpen && isOpen->BoolValue;
}

void DoorsBeahviour::OnEnter() {
    // Tests the value from Start, not the current one: a button sets "IsOpen" to true before the
    // graph gets here, and the live value would keep the doors shut.
    if (!_isOpen) Open();
}

void DoorsBeahviour::Open() {
    // After the first opening the reference is empty, so a repeated call logs, plays and destroys
    // nothing.
    if (engine::BoxCollider* box = _boxCollider.Get()) {
        engine::EventLog::Record("DoorsOpened", {{"name", gameObject()->Name()}});
        // The position is read from the box, so the sound has to come before the box is destroyed.
        GameSounds::Play("DoorOpen", box->transform()->Position());
        engine::Object::Destroy(box->gameObject());
        // Cleared by hand so that IsOpened is true at once, whenever the engine carries out the
        // destruction.
        _boxCollider = nullptr;
    }
}

void DoorsBeahviour::Reflect(engine::TypeBuilder<DoorsBeahviour>& t) {
    t.Base<BaseBehaviour>()
        .Field("_isDamagable", &DoorsBeahviour::_isDamagable)
        .Field("_damageDelay", &DoorsBeahviour::_damageDelay)
        .Field("_damgae", &DoorsBeahviour::_damgae)
        .Field("_trapDamager", &DoorsBeahviour::_trapDamager)
        .Field("_pusher", &DoorsBeahviour::_pusher)
        .Field("_boxCollider", &DoorsBeahviour::_boxCollider)
        .Field("_side1", &DoorsBeahviour::_side1)
        .Field("_side2", &DoorsBeahviour::_side2)
        .Field("_pos1", &DoorsBeahviour::_pos1)
        .Field("_pos2", &DoorsBeahviour::_pos2);
}

}  // namespace game
