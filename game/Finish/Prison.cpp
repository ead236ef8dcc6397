#include <fmt/format.h>

#include <cmath>

#include "game/Finish/Prison.h"

#include <glm/geometric.hpp>

#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/Audio/GameSounds.h"
#include "game/Finish/PrisonElement.h"
#include "game/GameManager/TrashCollector.h"
#include "game/HitSystem/HitData.h"
#include "game/HitSystem/UnitLayers.h"
#include "game/Units/ISequenceObserver.h"

namespace game {

void Prison::Awake() {
    Unit::Awake();
    if (IUniInitializer* initializer = _uniInitializer.Get()) initializer->Initialize(this);
    _prisonElements.clear();
    if (engine::Transform* cell = _cell.Get())
        for (PrisonElement* e : cell->gameObject()->GetComponentsInChildren<PrisonElement>(true))
            _prisonElements.emplace_back(e);
}

void Prison::Init(ISequenceObserver* observer) {
    _sequenceObserver = observer;
    _sequenceObserverLife.Reset(dynamic_cast<engine::Object*>(observer));
}

engine::Transform* Prison::GetTransfrom() {
    return transform();
}

void Prison::Hit(const HitData& hitData) {
    if (RefuseHit(hitData)) return;
    CheckGetDamage(hitData.Damage);
}

void Prison::OnCollisionEnter(const engine::Collision& collision) {
    if (engine::Time::GameTime() < _timeNextHit) return;
    if (!collision.gameObject || collision.gameObject->Layer() != UnitLayers::HeroBones) return;
    if (!collision.rigidbody) return;
    // The part's own speed as it struck: read after the solver its velocity is what the cage left of it,
    // so it is taken from the contact's pre-solver relative velocity plus the cage's own motion.
    engine::Vector3 speed = collision.relativeVelocity;
    if (engine::Collider* mine = collision.thisCollider)
        if (engine::Rigidbody* body = mine->AttachedRigidbody()) speed += body->Velocity();
    CheckGetDamage(glm::length(speed));
}

void Prison::CheckGetDamage(float damage) {
    // A broken cage waits for its destruction at the end of the frame; it takes nothing more.
    if (_isBroken) return;
    // A NaN passes every comparison below as "not less", and would leave the cage unbreakable.
    if (RefuseDamage(damage)) return;
    if (damage < _minimalDamage) return;
    if (_damageIsFixed) damage = _fixedDamage;
    _timeNextHit = engine::Time::GameTime() + kHitLock;
    SetHealth(_currentHealth - damage);
    if (_currentHealth > 0) {
        GameSounds::Play("CageHit", transform()->Position(), damage);
        return;
    }
    Break();
}

void Prison::Break() {
    _isBroken = true;
    _isAlive = false;  // the cage is gone, but no Died: the level hears of it through Destroyed
    for (const auto& element : _prisonElements) {
        if (!element) continue;
        element->SetActive(true);
        element->transform()->SetParent(TrashCollector::Node());
    }
    for (const auto& inside : _insideObjects)
        if (inside) inside->transform()->SetParent(nullptr);
    if (engine::Collider* floor = _foolr.Get()) floor->SetIsTrigger(false);
    engine::EventLog::Record("Destroyed", {{"name", gameObject()->Name()}, {"kind", TypeName()}});
    Destroyed.Invoke();
    if (_sequenceObserver && (!_sequenceObserverLife.IsDestroyed())) _sequenceObserver->Passed(this);
    // After the level has heard of it: the crash starts with the win it brings.
    GameSounds::Play("CageBroken", transform()->Position());
    engine::Object::Destroy(gameObject());
}

void Prison::Reflect(engine::TypeBuilder<Prison>& t) {
    t.Base<Unit>()
        .Field("_insideObjects", &Prison::_insideObjects)
        .Field("_foolr", &Prison::_foolr)
        .Field("_cell", &Prison::_cell)
        .Field("_minimalDamage", &Prison::_minimalDamage)
        .Field("_damageIsFixed", &Prison::_damageIsFixed)
        .Field("_fixedDamage", &Prison::_fixedDamage)
        .Validate([](const Prison& p, std::vector<std::string>& faults) {
            if (!std::isfinite(p._minimalDamage) || p._minimalDamage < 0)
                faults.push_back(fmt::format("_minimalDamage must be 0 or more (got {0})", p._minimalDamage));
            // A fixed blow of nothing would leave the cage standing forever.
            if (p._damageIsFixed && (!std::isfinite(p._fixedDamage) || p._fixedDamage <= 0))
                faults.push_back(
                    fmt::format("_fixedDamage must be greater than 0 (got {0})", p._fixedDamage));
        });
}

}  // namespace game
