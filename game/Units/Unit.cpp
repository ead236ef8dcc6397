/*
 * Holds the health and death steps that units share, recording each in the event log before
 * raising its event.
 */
#include "game/Units/Unit.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "game/Units/FindInterface.h"

namespace game {

void Unit::Awake() {
    _currentHealth = _maxHealh;
    _uniInitializer.Reset(FindInterface<IUniInitializer>(gameObject()));
}

void Unit::SetHealth(float health) {
    _currentHealth = health;
    RaiseGetDamage(health);
}

void Unit::RaiseGetDamage(float health) {
    engine::EventLog::Record("GetDamage",
                             {{"unit", gameObject()->Name()}, {"kind", TypeName()}, {"health", health}});
    GetDamage.Invoke(health);
}

void Unit::Kill() {
    if (!_isAlive) return;
    // Cleared before Died is raised, so a listener that calls Kill again returns at once instead
    // of raising Died twice.
    _isAlive = false;
    engine::EventLog::Record("Died", {{"kind", TypeName()}, {"name", gameObject()->Name()}});
    Died.Invoke(this);
}

}  // namespace game
