#pragma once
// A boss on the behaviour fixture: its graph also holds "Move" and "Rotate", its animator has the
// "Move" and "Rotate" bools, and its variables turn it at known speeds. Frames are one physics step.
#include <string>

#include "engine/animation/AnimatorController.h"
#include "game/behavior/BehaviorFixture.h"

namespace unittest {

class BossMovesTest : public BehaviorTest {
protected:
    Built MakeBoss(const engine::Vector3& at, const std::string& name = "Boss") {
        Built b = MakeFighter(at, {}, name);
        for (const char* p : {"Move", "Rotate"}) {
            game::BehaviourControllerParameter& added = controller->Parameters.Add(game::ParametrType::Bool);
            controller->Parameters.RenameParameter(added.Name, p);
        }
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddParameter("Fight", engine::AnimatorParameterType::Bool)
            .AddParameter("IsStunned", engine::AnimatorParameterType::Bool)
            .AddParameter("Move", engine::AnimatorParameterType::Bool)
            .AddParameter("Rotate", engine::AnimatorParameterType::Bool)
            .AddParameter("Attack", engine::AnimatorParameterType::Trigger);
        c->AddLayer("Base Layer").AddState("Idle");
        animator->SetController(c);
        variables->RotateSpeedDefault = 90;
        variables->RotateSpeedInFight = 180;
        variables->CurrentRotateSpeed = 90;
        root = b.root;
        return b;
    }

    engine::Vector3 Position() const { return root->transform()->Position(); }
    game::BehaviourControllerParameter& Parameter(const std::string& name) {
        return controller->Parameters[name];
    }

    engine::GameObject* root = nullptr;
};

}  // namespace unittest
