/*
 * Init and InitSelect both go through Select, which moves the Died subscription from the old
 * weapon to the new one. SelectStaff by itself changes only what is shown: the recorded selection
 * and the subscription stay as they were.
 */
#include "game/Weapons/StaffController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/Units/Unit.h"
#include "game/Weapons/Staff.h"

namespace game {

Staff* StaffController::SelectStaff(int n) {
    for (const auto& s : _staff)
        if (Staff* staff = s.Get()) staff->Deactivate();
    // The loop above has already run, so a bad index leaves every weapon hidden.
    if (n < 0 || n >= Count()) {
        engine::Log::Error("{0} has no weapon {1} (it holds {2})", Name(), n, Count());
        return nullptr;
    }
    Staff* chosen = _staff[static_cast<size_t>(n)].Get();
    if (chosen) chosen->Activate();
    return chosen;
}

void StaffController::Init(Unit* unit) {
    if (_staff.empty()) {
        // The -1 is out of range on purpose: it logs the error and clears the selection.
        Select(unit, -1);
        return;
    }
    Select(unit, engine::Random::Range(0, Count() - 1));  // both bounds included
}

void StaffController::InitSelect(Unit* unit, int n) {
    Select(unit, n);
}

void StaffController::Select(Unit* unit, int n) {
    // A second Init must not leave the first weapon listening to the unit's death.
    if (Unit* old = _unit.Get())
        if (Staff* staff = _selectedStaff.Get()) old->Died.Unsubscribe(staff, &Staff::Drop);
    // Must follow the unsubscribe above, which still needs the old weapon and the old unit.
    _selectedStaff.Reset(SelectStaff(n));
    _unit.Reset(unit);
    if (unit)
        if (Staff* staff = _selectedStaff.Get()) unit->Died.Subscribe(staff, &Staff::Drop);
}

void StaffController::Remove() {
    for (const auto& s : _staff)
        if (Staff* staff = s.Get()) staff->Deactivate();
}

void StaffController::SetStaff(std::vector<Staff*> staff) {
    _staff.clear();
    for (Staff* s : staff)
        _staff.emplace_back(s);
}

void StaffController::OnDestroy() {
    if (Unit* unit = _unit.Get())
        if (Staff* staff = _selectedStaff.Get()) unit->Died.Unsubscribe(staff, &Staff::Drop);
}

}  // namespace game
