// The aim node's weight blend and target follow, and the weapon switcher's loadout and flags.
#include "engine/animation/AimConstraint.h"
#include "game/Units/Behavior/PlayerDistanceChecker.h"
#include "game/Units/Behavior/UnitRotateVertical.h"
#include "game/Units/Behavior/WeaponSwitcher.h"

#include "game/behavior/BehaviorFixture.h"

namespace unittest {
namespace {

// An enemy at (4, 5) and a hero at (0, 5), with the aim target starting at (4, 8, 2). Both
// constraints start at weight 0, so whatever weight they show later comes from the node under
// test. The depth of 2 differs from the hero's 0, so a follow that also moved z would show.
class Aim : public BehaviorTest {
protected:
    void SetUp() override {
        MakeHero({0, 5, 0});
        Built b = MakeFighter({4, 5, 0});
        target = engine::GameObject::Create("AimTarget")->transform();
        target->SetPosition({4, 8, 2});
        std::vector<engine::Ref<engine::AimConstraint>> constraints;
        for (const char* name : {"Spine", "Head"}) {
            auto* c = b.Named(name).object->AddComponent<engine::AimConstraint>();
            c->SetSourceObject(target);
            c->SetWeight(0);
            constraints.emplace_back(c);
        }
        first = constraints[0].Get();
        second = constraints[1].Get();
        // The callback runs before the node wakes, so it never wakes without its constraints,
        // target and rates.
        aim = AddNode<game::UnitRotateVertical>(b.root, [&](game::UnitRotateVertical* a) {
            auto* c = static_cast<engine::Component*>(a);
            SetField(c, "_aimConstraints", constraints);
            SetField(c, "_target", engine::Ref<engine::Transform>(target));
            SetField(c, "_delta", 2.0f);
            SetField(c, "_aimSpeed", 4.0f);
        });
        MakeRegistry();
        // No distance checker runs in this fixture, so the hero to aim at is set by hand, before
        // the first step.
        variables->TargetPlayer.Reset(hero);
        Step();
    }
    engine::Transform* target = nullptr;
    engine::AimConstraint* first = nullptr;
    engine::AimConstraint* second = nullptr;
    game::UnitRotateVertical* aim = nullptr;
};

TEST_F(Aim, TheRigBlendsInAtItsRateAndItsTargetClosesOnTheHipsAtItsDepth) {
    aim->Activate();
    // The weight gains 2 per second, so 0.25 s gives 0.5. The tolerance of 0.08 is 0.04 s of
    // blending.
    Wait(0.25f);
    EXPECT_NEAR(first->Weight(), 0.5f, 0.08f);
    EXPECT_FLOAT_EQ(second->Weight(), first->Weight()) << "every constraint gets the first one's weight";
    // After 0.75 s in all, an unclamped weight would be 1.5, so the exact 1 also checks the upper
    // bound.
    Wait(0.5f);
    EXPECT_FLOAT_EQ(first->Weight(), 1);
    const engine::Vector3 p = target->Position();
    // The target starts 5 units from the hips in x and y (4 across, 3 up) and must be within 0.3
    // of them after 0.75 s.
    EXPECT_LT(glm::distance(engine::Vector2(p.x, p.y), engine::Vector2(0, 5)), 0.3f);
    EXPECT_FLOAT_EQ(p.z, 2) << "the target keeps its depth";
}

TEST_F(Aim, AStunnedEnemyHoldsItsAimAndLeavingBlendsTheRigOut) {
    // The flag goes up before the node is entered, so not even the first update may move the
    // target and the positions can be compared exactly.
    controller->Parameters["IsStunned"].BoolValue = true;
    aim->Activate();
    Wait(0.3f);
    EXPECT_EQ(target->Position(), engine::Vector3(4, 8, 2)) << "a stunned enemy's aim stays put";
    controller->Parameters["IsStunned"].BoolValue = false;
    // At 2 per second, 0.6 s is enough to reach full weight even from 0, so the blend out below
    // starts from 1 and passes 0.5 after 0.25 s.
    Wait(0.6f);
    aim->Deactivate();
    Wait(0.25f);
    EXPECT_NEAR(first->Weight(), 0.5f, 0.08f);
    Wait(0.5f);
    EXPECT_FLOAT_EQ(first->Weight(), 0);
    EXPECT_FLOAT_EQ(second->Weight(), 0);
    // Read only once the weight is 0, as the target may still follow during the blend out. The
    // hero then moves away, so a follow that was still running would drag the target along.
    const engine::Vector3 held = target->Position();
    hero->Hips()->SetPosition({-3, 2, 0});
    Wait(0.3f);
    EXPECT_EQ(target->Position(), held) << "the follow ends with the weight at 0";
}

class Loadout : public BehaviorTest {
protected:
    game::WeaponSwitcher* Build(bool range) {
        Built b = MakeFighter({4, 5, 0});
        // Two controllers in each list give the switcher a real choice, and the test accepts
        // either. The lists are appended to, so a caller that builds twice must clear them in
        // between.
        for (int i = 0; i < 2; ++i) {
            melee.emplace_back(std::make_shared<engine::AnimatorController>());
            ranged.emplace_back(std::make_shared<engine::AnimatorController>());
        }
        meleeOnly = engine::GameObject::Create("MeleeOnly");
        rangeOnly = engine::GameObject::Create("RangeOnly");
        game::WeaponSwitcher* switcher = nullptr;
        {
            // The batch holds back both components until the checker knows its kind and the
            // switcher has its lists. Without it they could wake on default values.
            engine::Runtime::AwakeBatch batch;
            auto* checker = b.root->AddComponent<game::PlayerDistanceChecker>();
            SetField(static_cast<engine::Component*>(checker), "_isRange", range);
            switcher = b.root->AddComponent<game::WeaponSwitcher>();
            auto* c = static_cast<engine::Component*>(switcher);
            SetField(c, "_meleeAnimators", melee);
            SetField(c, "_rangeAnimators", ranged);
            // Each loadout hides what belongs to the other one.
            SetField(c, "_deactivateMelee", std::vector<engine::Ref<engine::GameObject>>{rangeOnly});
            SetField(c, "_deactivateRange", std::vector<engine::Ref<engine::GameObject>>{meleeOnly});
        }
        Step();
        return switcher;
    }
    std::vector<engine::Asset<engine::AnimatorController>> melee, ranged;
    engine::GameObject* meleeOnly = nullptr;
    engine::GameObject* rangeOnly = nullptr;
};

TEST_F(Loadout, TheSwitcherGivesTheLoadoutOfTheCheckerAndRaisesItsAttackWhileActive) {
    for (const bool range : {false, true}) {
        SCOPED_TRACE(range ? "ranged" : "melee");
        game::WeaponSwitcher* switcher = Build(range);
        const auto& sets = range ? ranged : melee;
        // Stops the test before a negative index reaches the list on the next line.
        ASSERT_GE(switcher->Selected(), 0);
        EXPECT_EQ(animator->Controller().Get(), sets[switcher->Selected()].Get());
        // The ranged loadout switches off meleeOnly and the melee loadout switches off rangeOnly,
        // so exactly one of the two stays active.
        EXPECT_EQ(meleeOnly->ActiveSelf(), !range);
        EXPECT_EQ(rangeOnly->ActiveSelf(), range);
        switcher->Activate();
        // The flags are read with no step in between, so entering and leaving the node must set
        // them at once.
        EXPECT_EQ(Param("AttackRange"), range);
        EXPECT_EQ(Param("AttackMelee"), !range);
        switcher->Deactivate();
        EXPECT_FALSE(Param("AttackRange"));
        EXPECT_FALSE(Param("AttackMelee"));
        engine::Object::Destroy(switcher->gameObject());
        // Without the clearing, the ranged pass would hold four controllers in each list, two of
        // them from the melee pass.
        melee.clear();
        ranged.clear();
        Step();
    }
}

}  // namespace
}  // namespace unittest
