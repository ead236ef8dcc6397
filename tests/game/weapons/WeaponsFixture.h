#pragma once
// Armed enemies built in code: weapons (a box with a body, guns with a muzzle child) held under the
// enemy's spine by a staff controller, and a trash node for what they drop.
#include <string>
#include <vector>

#include "game/GameManager/TrashCollector.h"
#include "game/Weapons/StaffController.h"
#include "game/Weapons/WeaponStaff.h"

#include "game/behavior/BehaviorFixture.h"

namespace unittest {

class WeaponsTest : public BehaviorTest {
protected:
    WeaponsTest() {
        auto* trash = engine::GameObject::Create("Trash");
        trashCollector = trash->AddComponent<game::TrashCollector>();
    }

    /// A gun: a held weapon with a muzzle child.
    game::WeaponStaff* MakeGun(engine::GameObject* holder, const std::string& name) {
        game::WeaponStaff* gun = MakeWeapon(holder, name);
        auto* muzzle = engine::GameObject::Create(name + "Muzzle");
        muzzle->transform()->SetParent(gun->transform(), false);
        muzzle->transform()->SetLocalPosition({0, 0.3f, 0});
        SetField(static_cast<engine::Component*>(gun), "_shootTransform",
                 engine::Ref<engine::Transform>(muzzle->transform()));
        return gun;
    }

    /// A controller on `holder` choosing among `weapons`.
    game::StaffController* MakeController(engine::GameObject* holder,
                                          const std::vector<game::WeaponStaff*>& weapons) {
        auto* controller = holder->AddComponent<game::StaffController>();
        std::vector<engine::Ref<game::Staff>> staff;
        for (game::WeaponStaff* w : weapons)
            staff.emplace_back(w);
        SetField(static_cast<engine::Component*>(controller), "_staff", staff);
        return controller;
    }

    /// Which of `weapons` are shown.
    static std::vector<bool> Shown(const std::vector<game::WeaponStaff*>& weapons) {
        std::vector<bool> shown;
        for (game::WeaponStaff* w : weapons)
            shown.push_back(w->gameObject()->ActiveSelf());
        return shown;
    }

    game::TrashCollector* trashCollector = nullptr;
};

}  // namespace unittest
