// Attack nodes: the gate's angles, the melee blow at its attack delay, the ranged shot at most once
// per delay, the cooldown kept across a re-entry.
#include <cmath>

#include "game/Units/Behavior/MeleeAttack.h"
#include "game/Units/Behavior/RangeAttack.h"

#include "game/behavior/BehaviorFixture.h"

namespace unittest {
namespace {

TEST(AttackGate, AngleFromTheHerosHipsToTheEnemyAgainstUp) {
    struct Case {
        engine::Vector3 enemy;
        float degrees;
    };
    const engine::Vector3 hips{2, 3, 0};
    // The angle has no sign: an enemy 5 to the right and one 5 to the left both give 90. An offset
    // of (2, 2) gives 45 and one of (-2, -2) gives 135. An enemy exactly on the hips has no
    // direction and must give 0.
    for (const Case c : {Case{{2, 8, 0}, 0}, Case{{7, 3, 0}, 90}, Case{{-3, 3, 0}, 90}, Case{{2, -1, 0}, 180},
                         Case{{4, 5, 0}, 45}, Case{{0, 1, 0}, 135}, Case{{2, 3, 0}, 0}}) {
        SCOPED_TRACE(testing::Message() << c.enemy.x << "," << c.enemy.y);
        EXPECT_NEAR(game::EnemyHitBeahviour::AngleFromHero(hips, c.enemy), c.degrees, 1e-3f);
    }
}

class Attack : public BehaviorTest {
protected:
    // The defaults leave the gate fully open at 0 to 180, so a test that names no angles is not
    // stopped by it. Tests fill this with designated initializers, which must follow the order of
    // the fields, so reordering them breaks those calls.
    struct Tuning {
        float delay = 1;
        float animationDelay = 0.2f;
        float damage = 1;
        float push = 50;
        float minAngle = 0;
        float maxAngle = 180;
        bool beforeCooldown = false;
    };

    /// A hero at (0, 5) and an enemy at `at` with an attack node of type T (not yet entered).
    template <class T>
    T* Build(const engine::Vector3& at, Tuning t) {
        // With 100 health, the damage taken can be read straight off as the health missing from
        // 100.
        MakeHero({0, 5, 0}, 100);
        Built b = MakeFighter(at);
        enemyRoot = b.root;
        T* node = AddNode<T>(b.root, [t](T* n) {
            auto* c = static_cast<engine::Component*>(n);
            SetField(c, "_attackDelay", t.delay);
            SetField(c, "_animationDelay", t.animationDelay);
            SetField(c, "_damage", t.damage);
            SetField(c, "_attackPushForce", t.push);
            SetField(c, "_minLimitAngle", t.minAngle);
            SetField(c, "_maxLimitAngle", t.maxAngle);
            SetField(c, "_attackBefereCD", t.beforeCooldown);
        });
        MakeRegistry();
        // No checker picks a target here, so the node gets its hero by hand before it is entered.
        variables->TargetPlayer.Reset(hero);
        Step();
        return node;
    }
    /// Game times of the recorded events of this name.
    std::vector<double> Times(const char* event) const {
        std::vector<double> out;
        for (const engine::EventEntry* e : events.All(event))
            out.push_back(e->time);
        return out;
    }

    engine::GameObject* enemyRoot = nullptr;
};

TEST_F(Attack, AMeleeEnemyStrikesAtItsAttackDelayAndPushesTheHeroAway) {
    auto* melee = Build<game::MeleeAttack>({1.5f, 5, 0}, {.delay = 1, .animationDelay = 0.2f, .damage = 2});
    // Events carry absolute game times, so the moment of entry is kept to measure them against.
    const double entered = engine::Time::GameTime();
    melee->Activate();
    // The timeline from entry: attacks start at 1, 2 and 3 s and each blow lands 0.2 s later. The
    // checks fall at 0.9 s (nothing yet), 1.1 s (started, not landed), 1.25 s (first blow landed)
    // and 3.25 s (three blows of 2, so 94 health is left).
    Wait(0.9f);
    EXPECT_EQ(events.Count("Attack"), 0) << "the first blow waits a full delay";
    EXPECT_FLOAT_EQ(hero->CurrentHealth(), 100);
    Wait(0.2f);
    ASSERT_EQ(events.Count("Attack"), 1);
    EXPECT_FLOAT_EQ(hero->CurrentHealth(), 100) << "the blow lands after the animation delay";
    Wait(0.15f);
    EXPECT_FLOAT_EQ(hero->CurrentHealth(), 98);
    // The enemy stands at x = 1.5 and the hero at x = 0, so away from the enemy means negative x.
    EXPECT_LT(hero->Hips()->GetComponent<engine::Rigidbody>()->Velocity().x, -0.1f)
        << "pushed away from the enemy";
    Wait(2);
    const std::vector<double> times = Times("Attack");
    ASSERT_EQ(times.size(), 3u);
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(times[i] - entered, 1.0 + i, 0.05);
    EXPECT_EQ(std::get<std::string>(*events.All("Attack")[0]->Find("type")), "melee");
    EXPECT_FLOAT_EQ(hero->CurrentHealth(), 94);
}

TEST_F(Attack, TheGateStopsBlowsOutsideItsAngles) {
    struct Case {
        engine::Vector3 enemy;
        float minAngle, maxAngle;
        bool attacks;
        const char* what;
    };
    // Angles are taken from the hero at (0, 5). Straight below is 180, which 170 shuts out and 180
    // still lets in, so the upper limit is inclusive. Beside is 90, straight above is 0 and falls
    // under the minimum of 30, and an offset of (1.5, 1.5) is 45.
    const Case cases[] = {
        {{0, 3, 0}, 0, 170, false, "straight below the hero"},
        {{0, 3, 0}, 0, 180, true, "straight below with the full range"},
        {{1.5f, 5, 0}, 0, 170, true, "beside the hero"},
        {{0, 7, 0}, 30, 180, false, "straight above, with a minimum"},
        {{1.5f, 6.5f, 0}, 30, 60, true, "at 45 degrees within 30..60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case shares one event log, so it is emptied to keep the attacks of an earlier case
        // out of the count.
        events.Clear();
        auto* melee = Build<game::MeleeAttack>(
            c.enemy, {.delay = 0.5f, .minAngle = c.minAngle, .maxAngle = c.maxAngle});
        melee->Activate();
        // With a delay of 0.5 s and the default 0.2 s to the blow, 1.8 s leaves room for several
        // blows, so silence means that the gate held.
        Wait(1.8f);
        EXPECT_EQ(events.Count("Attack") > 0, c.attacks);
        EXPECT_EQ(hero->CurrentHealth() < 100, c.attacks);
        melee->Deactivate();
        // The hero and the registry go along with the enemy, because the next Build makes its own
        // and its registry must list the new hero.
        engine::Object::Destroy(enemyRoot);
        engine::Object::Destroy(hero->gameObject());
        engine::Object::Destroy(game::GeneralObjects::Instance()->gameObject());
        Step();
    }
}

TEST_F(Attack, LeavingTheNodeStopsTheBlowInFlight) {
    auto* melee = Build<game::MeleeAttack>({1.5f, 5, 0}, {.delay = 0.5f, .animationDelay = 0.3f});
    melee->Activate();
    // The attack starts at 0.5 s and its blow is due at 0.8 s, so leaving at 0.6 s falls between
    // the two. The 1.5 s that follow cover the blow and the later attacks that would have started.
    Wait(0.6f);
    ASSERT_EQ(events.Count("Attack"), 1);
    melee->Deactivate();
    Wait(1.5f);
    EXPECT_FLOAT_EQ(hero->CurrentHealth(), 100);
    EXPECT_EQ(events.Count("Attack"), 1);
}

class RangedAttack : public Attack {};

TEST_F(RangedAttack, FiresAtMostOncePerAttackDelayEvenWhenEnteredAgain) {
    MakeBulletPool(2);
    auto* ranged =
        Build<game::RangeAttack>({4, 5, 0}, {.delay = 0.5f, .animationDelay = 0.1f, .beforeCooldown = true});
    // At speed 1 for 0.5 s a bullet covers about half a unit of the 4 to the hero, so the shots
    // end in the air and do not hit him. Both fields are set before the node is entered.
    SetField(static_cast<engine::Component*>(ranged), "_bulletSpeed", 1.0f);
    SetField(static_cast<engine::Component*>(ranged), "_bulletLifeTime", 0.5f);
    ranged->Activate();
    Wait(0.3f);
    ranged->Activate();  // the graph enters the node again while it is active
    Wait(0.3f);
    ranged->Activate();
    Wait(2.4f);
    const std::vector<double> shots = Times("ProjectileFired");
    // One shot per 0.5 s over the 3 s in all gives about six, so at least five shows that entering
    // again did not keep putting the shots off.
    ASSERT_GE(shots.size(), 5u);
    // Each shot is compared with the one before it, so the loop starts at 1. The 1e-3 only absorbs
    // rounding.
    for (size_t i = 1; i < shots.size(); ++i)
        EXPECT_GE(shots[i] - shots[i - 1], 0.5 - 1e-3) << "shot " << i;
    EXPECT_TRUE(Param("AttackEnd")) << "a ranged attack that fired raises AttackEnd";
}

TEST_F(RangedAttack, WithAttackBeforeCooldownTheFirstShotAfterReentryWaitsOnlyForTheOldCooldown) {
    MakeBulletPool(2);
    auto* ranged =
        Build<game::RangeAttack>({4, 5, 0}, {.delay = 1, .animationDelay = 0, .beforeCooldown = true});
    SetField(static_cast<engine::Component*>(ranged), "_bulletLifeTime", 0.2f);
    const double entered = engine::Time::GameTime();
    ranged->Activate();
    Wait(0.1f);
    ASSERT_EQ(events.Count("Attack"), 1) << "a fresh node attacks at once";
    EXPECT_NEAR(Times("Attack")[0] - entered, 0, 0.05);
    ranged->Deactivate();
    Wait(0.3f);
    const double reentered = engine::Time::GameTime();
    ranged->Activate();
    EXPECT_FALSE(Param("AttackEnd")) << "entering clears AttackEnd";
    // The first attack came at 0 s and the node is entered again at about 0.4 s. The old cooldown
    // ends at 1 s, inside this wait, which runs to 1.2 s. A fresh delay would end at 1.4 s and
    // leave the count at 1, while an attack at once would come at 0.4 s.
    Wait(0.8f);
    ASSERT_EQ(events.Count("Attack"), 2);
    EXPECT_NEAR(Times("Attack")[1] - entered, 1.0, 0.05)
        << "the old cooldown, not a new delay from " << reentered;
}

}  // namespace
}  // namespace unittest
