/*
 * Keeps the health and death rules that units share. Subclasses filter blows through RefuseHit,
 * change the health and report it through RaiseGetDamage, then call Kill when it runs out. Both
 * changes of health and deaths are recorded in the event log before listeners are told.
 */
#include "game/Units/Unit.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/HitSystem/HitData.h"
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

bool Unit::RefuseHit(const HitData& hitData) const {
    // A NaN damage would make the health NaN, and since NaN <= 0 is false the unit could no longer
    // die from blows.
    if (hitData.IsFinite()) return false;
    engine::Log::Error("{0} '{1}': refused a blow with a non-finite damage or point (damage {2})", TypeName(),
                       gameObject()->Name(), hitData.Damage);
    return true;
}

bool Unit::RefuseDamage(float damage) const {
    if (std::isfinite(damage)) return false;
    engine::Log::Error("{0} '{1}': refused a non-finite damage {2}", TypeName(), gameObject()->Name(), damage);
    return true;
}

void Unit::Reflect(engine::TypeBuilder<Unit>& t) {
    t.Base<BaseBehaviour>().Field("_maxHealh", &Unit::_maxHealh);
    t.Validate([](const Unit& u, std::vector<std::string>& faults) {
        // A NaN maximum equals nothing, so healing that stops on reaching it would never end.
        if (!std::isfinite(u._maxHealh))
            faults.push_back(fmt::format("_maxHealh must be a finite number (got {0})", u._maxHealh));
    });
}

void Unit::Kill() {
    if (!_isAlive) return;
    // Cleared before Died is raised, so a listener that calls Kill again returns at the check
    // above.
    _isAlive = false;
    engine::EventLog::Record("Died", {{"kind", TypeName()}, {"name", gameObject()->Name()}});
    Died.Invoke(this);
}

}  // namespace game
