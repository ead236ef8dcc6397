// Stun and ground checks: how long a stun lasts and what it shows, weapons dropped at the first stun
// only, no stun once the balance is lost; a floating enemy loses its balance after 0.1 s, one that
// touches down within that time does not.
#include "engine/physics/CharacterController.h"
#include "game/Units/Behavior/BalanceController.h"
#include "game/Units/Behavior/EnemyGroundChecker.h"
#include "game/Units/Behavior/StunController.h"

#include "game/behavior/BehaviorFixture.h"

namespace unittest {
namespace {

// Runs two behaviour nodes on a fighter from the shared fixture, entering them through Activate
// and moving time on with Step and Wait. The stun tests raise "IsStunned" and then watch the
// graph's flag, the animator's bool, the effect object and the "WeaponDropped" events. The ground
// tests stand a fighter on a floor box, take the floor away and read "BalanceIsLost". The last two
// add the balance node, first activated by hand and then reached through a connection on that same
// flag.
class Stun : public BehaviorTest {
protected:
    void SetUp() override {
        Built b = MakeFighter({0, 5, 0});
        effect = engine::GameObject::Create("StunEffect");
        effect->SetActive(false);  // hidden until a stun, as templates keep it
        stun = AddNode<game::StunController>(b.root, [this](game::StunController* s) {
            SetField(static_cast<engine::Component*>(s), "_stanDuration", 0.5f);
            SetField(static_cast<engine::Component*>(s), "_stunEffect",
                     engine::Ref<engine::GameObject>(effect));
        });
        stun->SetStaff({MakeWeapon(b.root)});
        Step();
    }
    /// A blow the enemy survives: the unit sets "IsStunned" and the graph enters the stun.
    void Stunned() {
        // The flag goes up before the node is entered, because no graph transition is wired in
        // these tests and both halves of the blow are played by hand.
        controller->SetBool("IsStunned", true);
        stun->Activate();
    }

    engine::GameObject* effect = nullptr;
    game::StunController* stun = nullptr;
};

TEST_F(Stun, LastsItsDurationShowingItsEffect) {
    Stunned();
    Step();
    EXPECT_TRUE(animator->GetBool("IsStunned"));
    EXPECT_TRUE(effect->ActiveSelf());
    Wait(0.4f);
    EXPECT_TRUE(Param("IsStunned"));
    EXPECT_TRUE(effect->ActiveSelf());
    // This makes 0.55 s since the blow, just past the 0.5 s duration, while the checks above ran
    // at about 0.4 s, still inside it.
    Wait(0.15f);
    EXPECT_FALSE(Param("IsStunned"));
    EXPECT_FALSE(animator->GetBool("IsStunned"));
    EXPECT_FALSE(effect->ActiveSelf());
}

TEST_F(Stun, ASecondBlowStartsTheStunOverAndDropsNothingMore) {
    Stunned();
    EXPECT_EQ(events.Count("WeaponDropped"), 1);
    Wait(0.4f);
    // The second blow comes at about 0.4 s and moves the end of the stun from 0.5 s to about 0.9
    // s. The next checks fall at 0.7 s, where only a leftover first wait could have cleared the
    // flag, and at 1.0 s, past the new end.
    Stunned();
    EXPECT_EQ(events.Count("WeaponDropped"), 1) << "weapons drop at the first stun only";
    Wait(0.3f);
    EXPECT_TRUE(Param("IsStunned")) << "the first stun's wait must not end the second one";
    EXPECT_TRUE(effect->ActiveSelf());
    Wait(0.3f);
    EXPECT_FALSE(Param("IsStunned"));
}

TEST_F(Stun, NoStunOnceTheBalanceIsLost) {
    controller->Parameters["BalanceIsLost"].BoolValue = true;
    Stunned();
    Step();
    EXPECT_EQ(events.Count("WeaponDropped"), 0);
    EXPECT_FALSE(animator->GetBool("IsStunned"));
    EXPECT_FALSE(effect->ActiveSelf());
}

TEST_F(Stun, LeavingTheNodeHidesTheEffectAndKeepsTheFlag) {
    Stunned();
    Wait(0.1f);
    stun->Deactivate();
    EXPECT_FALSE(effect->ActiveSelf());
    // About 0.4 s of the stun was left, so a wait that outlived the node would have cleared the
    // flag well within this second.
    Wait(1);
    EXPECT_TRUE(Param("IsStunned")) << "the stun wait that clears the flag was stopped with the node";
}

class Ground : public BehaviorTest {
protected:
    void SetUp() override {
        floor = engine::GameObject::Create("Floor");
        // The box is 1 high, so a centre at -0.5 puts its top at y = 0. The fighter's centre at
        // 1.05 then leaves its feet 0.05 above the floor.
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize({10, 1, 10});
        Built b = MakeFighter({0, 1.05f, 0});
        root = b.root;
        {
            engine::Runtime::AwakeBatch batch;
            root->AddComponent<engine::CharacterController>();  // feet 1 below its centre
            checker = AddNode<game::EnemyGroundChecker>(root, [](game::EnemyGroundChecker* g) {
                SetField(static_cast<engine::Component*>(g), "_gravity", 1.0f);
            });
        }
        Step();
        checker->Activate();
    }
    engine::GameObject* floor = nullptr;
    engine::GameObject* root = nullptr;
    game::EnemyGroundChecker* checker = nullptr;
};

TEST_F(Ground, AStandingEnemyKeepsItsBalance) {
    Wait(2);
    EXPECT_FALSE(Param("BalanceIsLost"));
}

TEST_F(Ground, AnEnemyFloatingForATenthOfASecondLosesItsBalance) {
    Wait(1.2f);
    ASSERT_FALSE(Param("BalanceIsLost"));
    // The floor is switched off rather than destroyed, the same way as in the touch-down test,
    // which has to bring it back. The 1.2 s before it use up the settling second, so the float is
    // noticed at once.
    floor->SetActive(false);
    Wait(0.06f);
    EXPECT_FALSE(Param("BalanceIsLost")) << "not before 0.1 s";
    // The float now totals about 0.16 s, against 0.06 s at the check before, so the two checks
    // bracket the 0.1 s limit.
    Wait(0.1f);
    EXPECT_TRUE(Param("BalanceIsLost"));
    EXPECT_EQ(events.Count("BalanceIsLost"), 0) << "the balance node, not the checker, records the fall";
}

TEST_F(Ground, AnEnemyThatTouchesDownWithinATenthKeepsItsBalance) {
    Wait(1.2f);
    floor->SetActive(false);
    // Two frames are 0.04 s of floating. The 0.5 s wait after the floor returns is far longer than
    // the limit, so a float timer that kept running after the landing would show up.
    Step(2);
    floor->SetActive(true);
    Wait(0.5f);
    EXPECT_FALSE(Param("BalanceIsLost"));
}

TEST_F(Ground, TheFirstSecondIsNotChecked) {
    floor->SetActive(false);
    Wait(0.8f);
    EXPECT_FALSE(Param("BalanceIsLost")) << "the enemy is given a second to settle";
    // At 1.3 s the settling second and a further 0.1 s of floating have both gone by, although the
    // floor was missing from the start.
    Wait(0.5f);
    EXPECT_TRUE(Param("BalanceIsLost"));
}

TEST_F(Ground, TheBalanceNodeTurnsTheEnemyIntoARagdollForGood) {
    auto* balance = AddNode<game::BalanceController>(root, [this](game::BalanceController* b) {
        SetField(static_cast<engine::Component*>(b), "_enemyRagdoll",
                 engine::Ref<game::EnemyRagdoll>(enemyRagdoll));
    });
    Step();
    ASSERT_FALSE(enemyRagdoll->IsActivated());
    balance->Activate();
    Step();
    EXPECT_TRUE(enemyRagdoll->IsActivated());
    EXPECT_EQ(events.Count("BalanceIsLost"), 1);
}

TEST_F(Ground, AnEnemyWhosePlatformGoesFallsAsARagdollThroughItsGraph) {
    auto* balance = AddNode<game::BalanceController>(root, [this](game::BalanceController* b) {
        SetField(static_cast<engine::Component*>(b), "_enemyRagdoll",
                 engine::Ref<game::EnemyRagdoll>(enemyRagdoll));
    });
    Step();
    auto* anyState = root->GetComponent<game::AnyStateBehaviour>();
    anyState->SetController(controller);
    balance->SetController(controller);
    controller->Behaviours = {engine::Ref<game::BaseBehaviour>(anyState),
                              engine::Ref<game::BaseBehaviour>(balance)};
    // The target comes first and the source second, and the connection is added to the source.
    // This one leads from the any-state node to the balance node once "BalanceIsLost" is true.
    game::BehaviourConnection fall(balance, anyState);
    fall.Add(controller->Parameters["BalanceIsLost"]).TargetBool = true;
    anyState->AddConnection(fall);
    // Standing past the settling second shows that the connection does not fire while the floor is
    // there.
    Wait(1.5f);
    EXPECT_FALSE(balance->IsActive());
    engine::Object::Destroy(floor);
    Wait(0.3f);
    EXPECT_TRUE(balance->IsActive());
    EXPECT_TRUE(enemyRagdoll->IsActivated());
    // An assertion that stops the test is needed here, as the next line reads the first event of
    // the list.
    ASSERT_EQ(events.Count("BalanceIsLost"), 1);
    EXPECT_EQ(std::get<std::string>(*events.All("BalanceIsLost")[0]->Find("unit")), "Enemy");
}

}  // namespace
}  // namespace unittest
