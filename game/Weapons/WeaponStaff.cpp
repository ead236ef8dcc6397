#include "game/Weapons/WeaponStaff.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameManager/TrashCollector.h"
#include "game/HitSystem/UnitLayers.h"

namespace game {

void WeaponStaff::Awake() {
    Bind();
}

void WeaponStaff::Bind() {
    if (_bound) return;
    _bound = true;
    _collider.Reset(GetComponent<engine::Collider>());
    engine::Collider* collider = _collider.Get();
    if (!collider) {
        engine::Log::Error("Collider not attached to " + Name());
        return;
    }
    // Held, the weapon must neither push its own unit's parts nor be struck.
    collider->SetEnabled(false);
    _rigidbody.Reset(GetComponent<engine::Rigidbody>());
    engine::Rigidbody* body = _rigidbody.Get();
    if (!body) {
        engine::Log::Error("Rigidbody not attached to " + Name());
        return;
    }
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
}

void WeaponStaff::Activate() {
    gameObject()->SetActive(true);
}

void WeaponStaff::Deactivate() {
    gameObject()->SetActive(false);
}

void WeaponStaff::Drop(Unit* /*unit*/) {
    // A weapon that was hidden from the start never woke; it still drops like the others.
    Bind();
    if (engine::Collider* collider = _collider.Get()) {
        collider->SetIsTrigger(false);
        collider->SetEnabled(true);
    }
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
    }
    transform()->SetParent(TrashCollector::Node(), true);
    gameObject()->SetLayer(UnitLayers::DroppedWeapons);
    _dropped = true;
    // Hidden weapons in a stun list drop too; "shown" tells the one the unit held from the rest.
    engine::EventLog::Record("WeaponDropped", {{"weapon", Name()}, {"shown", gameObject()->ActiveSelf()}});
}

}  // namespace game
