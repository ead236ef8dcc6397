#pragma once
// Base of everything in a level with health that can die: heroes, enemies, bosses and the prison.
#include "engine/content/Reflection.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/BController/BaseBehaviour.h"
#include "game/Ragdoll/IRagdollController.h"
#include "game/Ragdoll/IRagdollPusher.h"
#include "game/Units/IUniInitializer.h"
#include "game/Units/IUnit.h"

namespace game {

class Unit;

/// Raised with the dying unit.
using UnitDieHandler = engine::Event<Unit*>;
/// Raised with the unit's health after a change.
using HItHandler = engine::Event<float>;

class Unit : public BaseBehaviour, public IUnit {
public:
    /// Raised once, when the unit dies.
    UnitDieHandler Died;
    /// Raised for every change of health, rises included.
    HItHandler GetDamage;

    float MaxHealth() const { return _maxHealh; }
    float CurrentHealth() const { return _currentHealth; }
    bool IsAlive() const { return _isAlive; }

    void Hit(const HitData& hitData) override = 0;
    /// Dies if alive: IsAlive turns false and Died is raised. A unit dies at most once.
    void Kill() override;

    static void Reflect(engine::TypeBuilder<Unit>& t);

protected:
    Unit() = default;

    /// Full health; finds the initializer on the same object.
    void Awake() override;
    /// Health = `health` as given (no clamping), then GetDamage.
    void SetHealth(float health);
    /// Raises GetDamage with `health` (and records it in the event log).
    void RaiseGetDamage(float health);
    /// True (with a log line naming the unit) when a blow carries a non-finite damage or point: such a
    /// blow is dropped whole, as the health it would leave could never be compared again.
    bool RefuseHit(const HitData& hitData) const;
    /// The same for a bare damage figure.
    bool RefuseDamage(float damage) const;

    float _currentHealth = 0;
    bool _isAlive = true;
    float _maxHealh = 1;
    engine::Ref<IRagdollController> _ragdoll;
    engine::Ref<IRagdollPusher> _ragdollPusher;
    engine::Ref<IUniInitializer> _uniInitializer;
};

}  // namespace game
