#pragma once
// A weapon a unit can hold: shown while held, hidden when another is chosen, dropped as loose debris.
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"

namespace game {

class Unit;

class Staff : public engine::Component {
public:
    /// Shows the weapon in the unit's hand.
    virtual void Activate() = 0;
    /// Hides the weapon.
    virtual void Deactivate() = 0;
    /// Lets the weapon fall as a physics object; `unit` may be empty (a scripted drop).
    virtual void Drop(Unit* unit) = 0;

    static void Reflect(engine::TypeBuilder<Staff>&) {}
};

}  // namespace game
