// A fight through the enemy's graph: the distance checker's flags move the graph into the melee node
// when the hero comes within hitting distance and out of it when the hero leaves; the blows land at
// the attack delay only while the node is active.
#include "game/BController/AnyStateBehaviour.h"
#include "game/Units/Behavior/MeleeAttack.h"
#include "game/Units/Behavior/PlayerDistanceChecker.h"
#include "game/Units/Behavior/StunController.h"

#include "game/behavior/BehaviorFixture.h"

namespace unittest {
namespace {

class GraphFight : public BehaviorTest {
protected:
    void SetUp() override {
        // The blows here keep the node's own damage of 1, so two of them take the hero from 50 to
        // 48.
        MakeHero({0, 5, 0}, 50);
        Built b = MakeFighter({8, 5, 0});
        root = b.root;
        checker = AddNode<game::PlayerDistanceChecker>(root, [](game::PlayerDistanceChecker* c) {
            SetField(static_cast<engine::Component*>(c), "_detectPlayerDistance", 6.0f);
            SetField(static_cast<engine::Component*>(c), "_distanceToHitMelee", 2.0f);
            c->BehaviorName = "Watch";
        });
        melee = AddNode<game::MeleeAttack>(root, [](game::MeleeAttack* m) {
            SetField(static_cast<engine::Component*>(m), "_attackDelay", 0.8f);
            SetField(static_cast<engine::Component*>(m), "_animationDelay", 0.1f);
            SetField(static_cast<engine::Component*>(m), "_attackPushForce", 20.0f);
            m->BehaviorName = "Melee";
        });
        MakeRegistry();
        Step();
        auto* anyState = root->GetComponent<game::AnyStateBehaviour>();
        anyState->SetController(controller);
        // The assignment replaces the whole list, so the graph is made of just these three nodes,
        // whatever the enemy was built with.
        controller->Behaviours = {engine::Ref<game::BaseBehaviour>(checker),
                                  engine::Ref<game::BaseBehaviour>(melee),
                                  engine::Ref<game::BaseBehaviour>(anyState)};
        checker->SetController(controller);
        melee->SetController(controller);
        // Watch stays on beside the attack; the any-state rule switches the attack off.
        game::BehaviourConnection strike(melee, checker);
        // Keeps the checker running after the move. If it were switched off, nothing would clear
        // CloseToHit when the hero leaves, and the attack would not end.
        strike.DeactivateOnExit = false;
        // Passes over the connection while the melee node is already active, so another evaluation
        // with the flag still up does not enter it again.
        strike.MoveIfBehaviourEqualsActivation = false;
        strike.Add(controller->Parameters["CloseToHit"]).TargetBool = true;
        checker->AddConnection(strike);
        game::BehaviourConnection stop(melee, anyState);
        // Taking this connection switches the melee node off instead of on. With the next line it
        // is passed over when the node is already off.
        stop.ActivateNext = false;
        stop.MoveIfBehaviourEqualsActivation = false;
        stop.Add(controller->Parameters["CloseToHit"]).TargetBool = false;
        anyState->AddConnection(stop);
        // Entered last, so the connections are in place before the first flag can change.
        checker->Activate();
        Step();
    }
    void MoveEnemyTo(float x) { root->transform()->SetPosition({x, 5, 0}); }

    engine::GameObject* root = nullptr;
    game::PlayerDistanceChecker* checker = nullptr;
    game::MeleeAttack* melee = nullptr;
};

TEST_F(GraphFight, WithinDetectionTheEnemyFightsButOnlyStrikesWithinHittingDistance) {
    MoveEnemyTo(4);
    // The wait is longer than two attack delays of 0.8 s, so unhurt health shows that the node
    // stayed off and was not just slow.
    Wait(2);
    EXPECT_TRUE(Param("PlayerNear"));
    EXPECT_TRUE(animator->GetBool("Fight"));
    EXPECT_FALSE(melee->IsActive()) << "near, but not within hitting distance";
    EXPECT_FLOAT_EQ(hero->CurrentHealth(), 50);

    MoveEnemyTo(1.5f);
    Wait(0.3f);
    ASSERT_TRUE(melee->IsActive());
    EXPECT_TRUE(checker->IsActive()) << "the checker watches on beside the attack";
    int entered = 0;
    // The comparison adds 0 or 1, so the sum counts the entries into the melee node alone and
    // leaves out those of other nodes.
    for (const engine::EventEntry* e : events.All("NodeEntered"))
        entered += std::get<std::string>(*e->Find("node")) == "Melee";
    EXPECT_EQ(entered, 1);
    // The node is entered somewhere in the first 0.3 s, and 2.1 s pass in all. Its attacks start
    // 0.8 and 1.6 s after entry and land 0.1 s later, so the second has landed by 2.0 s at the
    // latest. The third would start 2.4 s after entry, so the count is exactly 2.
    Wait(1.8f);
    EXPECT_EQ(events.Count("Attack"), 2);
    EXPECT_FLOAT_EQ(hero->CurrentHealth(), 48);

    MoveEnemyTo(4);
    Wait(0.3f);
    EXPECT_FALSE(melee->IsActive());
    EXPECT_GE(events.Count("NodeLeft"), 1);
    // Counted only after the node is off, so the 2 s that follow, longer than two attack delays,
    // must add nothing.
    const int attacks = events.Count("Attack");
    Wait(2);
    EXPECT_EQ(events.Count("Attack"), attacks) << "no blows once the hero left the hitting distance";
}

class GraphStun : public BehaviorTest {};

TEST_F(GraphStun, ABlowTheEnemySurvivesStunsItThroughItsGraphForTheStunDuration) {
    // Each of the two blows takes 1 health, so 3 lets the enemy survive both and end at 1. The
    // second comes more than 0.7 s after the first, well past the hit delay of 0.1 s.
    Built b = MakeFighter({0, 5, 0}, {.maxHealth = 3, .hitDelay = 0.1f});
    auto* stun = AddNode<game::StunController>(b.root, [](game::StunController* s) {
        SetField(static_cast<engine::Component*>(s), "_stanDuration", 0.6f);
        s->BehaviorName = "Stun";
    });
    // A single held weapon, so the count of drops can show that the second stun finds nothing left
    // to drop.
    stun->SetStaff({MakeWeapon(b.Named("Spine").object)});
    Step();
    auto* anyState = b.root->GetComponent<game::AnyStateBehaviour>();
    anyState->SetController(controller);
    stun->SetController(controller);
    controller->Behaviours = {engine::Ref<game::BaseBehaviour>(anyState),
                              engine::Ref<game::BaseBehaviour>(stun)};
    // The two connections form a pair on one flag: this one enters the stun node when IsStunned is
    // up, and the one below switches the node off when it is down. Both start at the any-state
    // node, so neither depends on which node is active.
    game::BehaviourConnection enter(stun, anyState);
    enter.Add(controller->Parameters["IsStunned"]).TargetBool = true;
    anyState->AddConnection(enter);
    game::BehaviourConnection leave(stun, anyState);
    leave.ActivateNext = false;
    // Without this the rule could be taken on every evaluation while the enemy is not stunned,
    // although the node is already off.
    leave.MoveIfBehaviourEqualsActivation = false;
    leave.Add(controller->Parameters["IsStunned"]).TargetBool = false;
    anyState->AddConnection(leave);

    engine::BoxCollider* fist = MakeStriker("Fist", {0.5f, 5, 0}, game::UnitLayers::HeroBones);
    enemy->Hit(BlowOn(b.Named("Spine"), fist));
    // One step is enough for the blow to raise the flag and for the graph to enter the node.
    Step();
    EXPECT_TRUE(stun->IsActive());
    EXPECT_TRUE(animator->GetBool("IsStunned"));
    EXPECT_EQ(events.Count("WeaponDropped"), 1);
    // The stun lasts 0.6 s, so the checks at about 0.5 s and 0.7 s fall on either side of its end.
    Wait(0.5f);
    EXPECT_TRUE(stun->IsActive());
    Wait(0.2f);
    EXPECT_FALSE(stun->IsActive()) << "the stun's end clears the flag and the graph leaves the node";
    EXPECT_FALSE(animator->GetBool("IsStunned"));
    enemy->Hit(BlowOn(b.Named("Spine"), fist));
    Step();
    EXPECT_TRUE(stun->IsActive()) << "the next survived blow stuns again";
    EXPECT_EQ(events.Count("WeaponDropped"), 1) << "but drops nothing more";
    EXPECT_FLOAT_EQ(enemy->CurrentHealth(), 1);
}

}  // namespace
}  // namespace unittest
