/*
 * Turns a unit's damage events into puff effects while keeping this object on a target transform.
 * Awake hooks the unit's two events and starts the follow loop; each damage event records the new
 * health, then decides whether a puff is due. The unit's death starts a timed removal of the whole
 * object, and OnDestroy unhooks the events if the unit still exists.
 */
#include "game/HitSystem/DamageVisualizer.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "game/Effects/EffectsManager.h"
#include "game/Units/Unit.h"

namespace game {

void DamageVisualizer::Reflect(engine::TypeBuilder<DamageVisualizer>& t) {
    t.Field("_unit", &DamageVisualizer::_unit)
        .Field("_targetTransform", &DamageVisualizer::_targetTransform)
        .Field("_damagePoint", &DamageVisualizer::_damagePoint)
        .Field("_isPlayer", &DamageVisualizer::_isPlayer)
        .Field("_damageDelay", &DamageVisualizer::_damageDelay)
        .Field("_effectBias", &DamageVisualizer::_effectBias)
        .Validate([](const DamageVisualizer& v, std::vector<std::string>& faults) {
            if (v._damageDelay < 0.5f || v._damageDelay > 3.0f)
                faults.push_back("_damageDelay must be within 0.5 and 3");
        });
}

void DamageVisualizer::Awake() {
    if (Unit* unit = _unit.Get()) {
        unit->GetDamage.Subscribe(this, &DamageVisualizer::OnUnitDamaged);
        unit->Died.Subscribe(this, &DamageVisualizer::OnUnitDie);
    }
    StartCoroutine(CorFollow());
}

void DamageVisualizer::OnDestroy() {
    if (Unit* unit = _unit.Get()) {
        unit->GetDamage.Unsubscribe(this, &DamageVisualizer::OnUnitDamaged);
        unit->Died.Unsubscribe(this, &DamageVisualizer::OnUnitDie);
    }
}

engine::Routine DamageVisualizer::CorFollow() {
    while (true) {
        co_await engine::WaitForFixedUpdate();
        // Once the target is gone the object stays at its last position, which still serves as the
        // puff point when no damage point is set.
        if (engine::Transform* target = _targetTransform.Get()) transform()->SetPosition(target->Position());
    }
}

void DamageVisualizer::OnUnitDamaged(float health) {
    // Health is recorded before the early return, so hits inside the delay still move the
    // baseline. With a delay of 0.5, a drop from 100 to 80 at time 1 puffs; 60 at 1.2 is only
    // recorded; 70 at 2 then counts as a rise from 60 and shows nothing.
    _pastHealth = _currentHealth;
    _currentHealth = health;
    const float now = engine::Time::GameTime();
    if (now < _timeNextDamage || _pastHealth < _currentHealth) return;
    engine::Transform* point = _damagePoint.Get();
    const engine::Vector3 at = point ? point->Position() : transform()->Position();
    // Each bias component is a half-width: 0.5 shifts the puff by -0.5 to 0.5 on that axis, and 0
    // leaves it unshifted.
    const float x = engine::Random::Range(-_effectBias.x, _effectBias.x);
    const float y = engine::Random::Range(-_effectBias.y, _effectBias.y);
    const float z = engine::Random::Range(-_effectBias.z, _effectBias.z);
    if (EffectsManager* effects = EffectsManager::Instance())
        effects->CreateEffect(_isPlayer ? EffectType::PlayerPoofDamage : EffectType::EnemyPoofDamage,
                              at + engine::Vector3(x, y, z));
    _timeNextDamage = now + _damageDelay;
}

void DamageVisualizer::OnUnitDie(Unit* /*unit*/) {
    StartCoroutine(CorDestroy());
}

engine::Routine DamageVisualizer::CorDestroy() {
    co_await engine::WaitForSeconds(2);
    engine::Object::Destroy(gameObject());
}

}  // namespace game
