// The distance checker: fight and hitting flags against the main hero's distance, the graph evaluated
// only when a flag changes, the target hero when heroes die, calming down.
#include "game/Units/Behavior/PlayerDistanceChecker.h"

#include "game/behavior/BehaviorFixture.h"

namespace unittest {
namespace {

/// Counts the graph's evaluations: the controller evaluates it whenever it evaluates the graph.
class EvaluationCounter : public game::BaseBehaviour {
public:
    void UpdateState() override {
        ++count;
        BaseBehaviour::UpdateState();
    }
    int count = 0;
};

class DistanceChecker : public BehaviorTest {
protected:
    // The tests place the enemy around these two limits: under 6 it is near, and under 2 it is
    // also close enough to hit.
    static constexpr float kDetect = 6;
    static constexpr float kHit = 2;

    /// A hero at the origin's height, an enemy `distance` to its right with an active checker.
    void Build(float distance, int heroes = 1) {
        for (int i = 0; i < heroes; ++i) {
            MakeHero({0, 5, 0.5f * i});
            heroList.push_back(hero);
        }
        // After the loop hero is the last one made. It goes back to the first, which the tests
        // treat as the main hero.
        hero = heroList.front();
        enemyBody = MakeFighter({distance, 5, 0});
        {
            // This batch stays open around the one in AddNode, so the counter is in the
            // controller's list before anything wakes.
            engine::Runtime::AwakeBatch batch;
            checker =
                AddNode<game::PlayerDistanceChecker>(enemyBody.root, [](game::PlayerDistanceChecker* c) {
                    SetField(static_cast<engine::Component*>(c), "_detectPlayerDistance", kDetect);
                    SetField(static_cast<engine::Component*>(c), "_distanceToHitMelee", kHit);
                    // Set apart from the melee distance on purpose: at 4 units a checker that used
                    // this one would report the hero as close, and the cases expect that it does
                    // not.
                    SetField(static_cast<engine::Component*>(c), "_distanceToHitRange", 5.0f);
                });
            counter = enemyBody.root->AddComponent<EvaluationCounter>();
            controller->Behaviours.emplace_back(counter);
        }
        MakeRegistry();
        Step();
        // Never taken (its target is itself and already active), so it only counts evaluations.
        game::BehaviourConnection probe(counter, counter);
        probe.MoveIfBehaviourEqualsActivation = false;
        // The counter has to be active before the probe matters, since the probe is passed over
        // only while its target is already active.
        counter->Activate();
        counter->AddConnection(probe);
        checker->Activate();
        Step();
        // Entering the checker may already have evaluated the graph, so counting starts only after
        // it has settled.
        counter->count = 0;
    }
    void MoveEnemyTo(float x) { enemyBody.root->transform()->SetPosition({x, 5, 0}); }

    Built enemyBody;
    std::vector<game::PlayerController*> heroList;
    game::PlayerDistanceChecker* checker = nullptr;
    EvaluationCounter* counter = nullptr;
};

TEST_F(DistanceChecker, FlagsFollowTheDistanceToTheMainHero) {
    Build(8);
    struct Case {
        float distance;
        bool playerNear, closeToHit;
    };
    // One enemy runs through all cases, so each starts from the flags the last one left. The
    // distances 5.9, 1.9 and 2.1 sit just beside the limits of 6 and 2, and the step from 8 to 1.9
    // raises both flags together.
    for (const Case c : {Case{1, true, true}, Case{4, true, false}, Case{5.9f, true, false},
                         Case{8, false, false}, Case{1.9f, true, true}, Case{2.1f, true, false}}) {
        SCOPED_TRACE(c.distance);
        MoveEnemyTo(c.distance);
        Wait(0.5f);
        EXPECT_EQ(Param("PlayerNear"), c.playerNear);
        EXPECT_EQ(Param("CloseToHit"), c.closeToHit);
        EXPECT_EQ(animator->GetBool("Fight"), c.playerNear);
        EXPECT_NEAR(checker->Distance(), c.distance, 1e-3f);
        // A fighting enemy looks at the main hero's hips.
        if (c.playerNear) {
            EXPECT_NEAR(glm::distance(variables->LookAtPoint, hero->Hips()->Position()), 0, 1e-3f);
        }
    }
}

TEST_F(DistanceChecker, TheGraphIsEvaluatedOnlyWhenAFlagChanges) {
    Build(8);
    Wait(1);
    EXPECT_EQ(counter->count, 0) << "nothing changed out of reach";
    struct Move {
        float x;
        int evaluations;
        bool playerNear, closeToHit;
        const char* what;
    };
    // The enemy starts at 8 with both flags down, and each row continues from the one before, so
    // the counts hold only in this order. Coming from 9 to 1 raises both flags in one evaluation,
    // but going from 1 to 8 takes two: one when CloseToHit clears and one when PlayerNear clears.
    const Move moves[] = {
        {4, 1, true, false, "the fight starts"},
        {4.5f, 0, true, false, "still near"},
        {1, 1, true, true, "within hitting distance"},
        {1.5f, 0, true, true, "still close"},
        {4, 1, true, false, "out of hitting distance"},
        {8, 1, false, false, "out of detection: calm"},
        {9, 0, false, false, "still far"},
        {1, 1, true, true, "close at once: one report"},
        {8, 2, false, false, "gone from close: the flag clears, then calm"},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        // Cleared before the move, so the count covers this row alone.
        counter->count = 0;
        MoveEnemyTo(m.x);
        Wait(1);
        EXPECT_EQ(counter->count, m.evaluations);
        EXPECT_EQ(Param("PlayerNear"), m.playerNear);
        EXPECT_EQ(Param("CloseToHit"), m.closeToHit);
    }
}

TEST_F(DistanceChecker, LeavingWithTheBalanceLostClearsOnlyTheHittingFlag) {
    Build(1);
    Wait(0.5f);
    ASSERT_TRUE(Param("CloseToHit"));
    // At 10 units the enemy is past both limits and both flags would normally clear. The lost
    // balance must hold back only the clearing of PlayerNear and Fight.
    controller->Parameters["BalanceIsLost"].BoolValue = true;
    MoveEnemyTo(10);
    Wait(0.5f);
    EXPECT_FALSE(Param("CloseToHit"));
    EXPECT_TRUE(Param("PlayerNear")) << "a falling enemy stays in its fight";
    EXPECT_TRUE(animator->GetBool("Fight"));
}

TEST_F(DistanceChecker, TheTargetMovesToALivingHeroWhenItsHeroDies) {
    // The second hero stands 0.5 further in z, about 4.03 from the enemy. That is still inside 6,
    // so PlayerNear must survive the change of target.
    Build(4, 2);
    Wait(0.5f);
    ASSERT_NE(variables->TargetPlayer.Get(), nullptr);
    game::PlayerController* first = variables->TargetPlayer.Get();
    first->Kill();
    Wait(0.5f);
    game::PlayerController* now = variables->TargetPlayer.Get();
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(now->IsAlive());
    EXPECT_NE(now, first);
    EXPECT_TRUE(Param("PlayerNear"));
}

TEST_F(DistanceChecker, WithEveryHeroDeadTheEnemyCalmsDownAndStopsChecking) {
    Build(1);
    Wait(0.5f);
    ASSERT_TRUE(Param("PlayerNear"));
    // The enemy is still 1 unit away, inside both limits, so the flags can clear only because the
    // hero died and not because of the distance.
    hero->Kill();
    Wait(0.5f);
    EXPECT_FALSE(Param("PlayerNear"));
    EXPECT_FALSE(Param("CloseToHit"));
    EXPECT_FALSE(animator->GetBool("Fight"));
    // The check has ended: a flag raised by hand is no longer corrected.
    controller->Parameters["CloseToHit"].BoolValue = true;
    // At 20 units a running check would clear the flag again. The wait is longer than the 0.5 s
    // that is enough for it in the other tests, so a flag that stays up shows that the check has
    // ended.
    MoveEnemyTo(20);
    Wait(0.6f);
    EXPECT_TRUE(Param("CloseToHit"));
}

}  // namespace
}  // namespace unittest
