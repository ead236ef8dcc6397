#pragma once
// Chooses which of a unit's weapons it holds: shows one (at random or the n-th, to match an animation
// set), hides the rest, and lets the chosen one drop when the unit dies.
#include <vector>

#include "engine/content/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Weapons/Staff.h"

namespace game {

class Unit;

class StaffController : public engine::Component {
public:
    /// Hides every weapon, shows the n-th and returns it (null when n is out of range).
    Staff* SelectStaff(int n);
    /// Shows a random weapon that drops when `unit` dies.
    void Init(Unit* unit);
    /// Shows the n-th weapon, which drops when `unit` dies.
    void InitSelect(Unit* unit, int n);
    /// Hides every weapon: the unit carries none of these.
    void Remove();
    /// The weapon shown by Init or InitSelect (null before).
    Staff* SelectedStaff() const { return _selectedStaff.Get(); }
    /// The weapons to choose from (code-built units; content sets the field).
    void SetStaff(std::vector<Staff*> staff);
    int Count() const { return static_cast<int>(_staff.size()); }

    static void Reflect(engine::TypeBuilder<StaffController>& t) {
        t.Field("_staff", &StaffController::_staff);
    }

protected:
    void OnDestroy() override;

private:
    void Select(Unit* unit, int n);

    std::vector<engine::Ref<Staff>> _staff;
    engine::Ref<Staff> _selectedStaff;
    engine::Ref<Unit> _unit;
};

}  // namespace game
