// Projectiles: pooling, the contact rule by layer, the hit on a hero's body part, the end of life in
// the air, the fan and the burst patterns.
#include <set>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/HitSystem/PlayerBone.h"
#include "game/Projectiles/ShootAngle.h"
#include "game/Projectiles/ShotBurst.h"

#include "game/behavior/BehaviorFixture.h"

namespace unittest {
namespace {

// Follows pooled bullets from launch through contact or expiry back to the pool, then checks the
// fan and burst shooters that fire them. Tests take a bullet from the manager, launch it with
// Init, let time run with Wait and read the outcome from health, events and recorded effects. A
// bullet ends in two stages that the tests keep apart: InPool turns true when its flight is over,
// but its object goes inactive and counts as parked only about two seconds later. Waits and
// lifetimes are chosen around that gap.
class Projectiles : public BehaviorTest {
protected:
    void SetUp() override {
        effects = engine::GameObject::Create("Effects")->AddComponent<RecordingEffects>();
        pool = MakeBulletPool(2);
        Step();
    }
    // The bullet comes out of the pool not yet launched; the caller has to Init it before it
    // flies.
    game::Bullet* Take() {
        auto* bullet = dynamic_cast<game::Bullet*>(manager->GetElement(game::ProjectileType::Bullet));
        EXPECT_NE(bullet, nullptr);
        return bullet;
    }
    /// A hero whose body parts take blows, at `at`.
    void MakeHittableHero(const engine::Vector3& at, float health = 10) {
        Built b = MakeHero(at, health);
        for (Part& p : b.parts) {
            engine::Runtime::AwakeBatch batch;
            // Each part gets its own PlayerBone tied to the same hero, so one bullet touching
            // several parts has several ways to reach one health value.
            auto* bone = p.object->AddComponent<game::PlayerBone>();
            bone->Init(hero);
            bone->InitSpeed(100);
        }
        heroBody = b;
    }
    // The wall is 0.5 thick and centred on `at`: placed at x = 3, its near face is at x = 2.75.
    // The caller destroys it.
    engine::GameObject* MakeWall(const engine::Vector3& at, int layer) {
        auto* wall = engine::GameObject::Create("Wall");
        wall->transform()->SetPosition(at);
        wall->SetLayer(layer);
        wall->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 4, 4});
        return wall;
    }
    // Adds each comparison as 0 or 1, so the sum is the number of effects of that type made since
    // SetUp.
    int Made(game::EffectType type) const {
        int n = 0;
        for (const auto& [t, _] : effects->made)
            n += t == type;
        return n;
    }

    RecordingEffects* effects = nullptr;
    game::ElementsPool* pool = nullptr;
    Built heroBody;
};

TEST_F(Projectiles, ABulletThatMeetsTheHeroHurtsItOncePushesItAndParks) {
    MakeHittableHero({0, 5, 0});
    Step();
    game::Bullet* bullet = Take();
    // After start and direction come speed, life, damage and push. At speed 10 the 4 units to the
    // hero take at most 0.4 s, inside the 0.6 s wait and far from the 5 s life.
    bullet->Init({4, 5, 0}, {-1, 0, 0}, 10, 5, 2, 40);
    EXPECT_EQ(Made(game::EffectType::Shoot), 1);
    Wait(0.6f);
    EXPECT_FLOAT_EQ(hero->CurrentHealth(), 8)
        << "one hit of the bullet's damage, though it touched several parts";
    EXPECT_EQ(events.Count("ProjectileStruck"), 1);
    EXPECT_EQ(Made(game::EffectType::BulletStrike), 1);
    EXPECT_TRUE(bullet->InPool());
    EXPECT_FALSE(bullet->Moving());
    // Zero scale hides the bullet at once, while its object stays active for the linger checked
    // below.
    EXPECT_EQ(bullet->transform()->LocalScale(), engine::Vector3(0));
    EXPECT_LT(heroBody.Named("Hips").body->Velocity().x, -0.1f) << "pushed along the flight";
    EXPECT_TRUE(bullet->gameObject()->ActiveSelf()) << "it lingers 2 s before it parks";
    // Read during the linger, so the rise by one below can only be this bullet parking.
    const int parked = pool->ParkedCount();
    Wait(2);
    EXPECT_FALSE(bullet->gameObject()->ActiveSelf());
    EXPECT_EQ(pool->ParkedCount(), parked + 1);
    // Counted again after parking, to show that the lingering bullet did not strike a second time.
    EXPECT_EQ(events.Count("ProjectileStruck"), 1);
}

TEST_F(Projectiles, APartReturningToAnimationIsNotHurtButStillPushedAndStruck) {
    MakeHittableHero({0, 5, 0});
    Step();
    // Every part is switched, since the bullet may meet any of them and a single one left out
    // could still cost health.
    for (Part& p : heroBody.parts)
        p.bone->SetRagdollState(game::RagdollAction::Deactivate);
    game::Bullet* bullet = Take();
    bullet->Init({4, 5, 0}, {-1, 0, 0}, 10, 5, 2, 40);
    Wait(0.6f);
    EXPECT_FLOAT_EQ(hero->CurrentHealth(), 10);
    EXPECT_EQ(events.Count("ProjectileStruck"), 1);
    EXPECT_EQ(Made(game::EffectType::BulletStrike), 1);
    EXPECT_LT(heroBody.Named("Hips").body->Velocity().x, -0.1f);
    EXPECT_TRUE(bullet->InPool());
}

TEST_F(Projectiles, OnlyLayersThatStopBulletsStopThem) {
    struct Case {
        int layer;
        bool stops;
    };
    for (const Case c :
         {Case{game::UnitLayers::StopsBullets, true}, Case{game::UnitLayers::HurtsEnemies, true},
          Case{game::UnitLayers::EnemyRagdoll, false}, Case{game::UnitLayers::DroppedWeapons, false},
          Case{0, false}}) {
        SCOPED_TRACE(c.layer);
        engine::GameObject* wall = MakeWall({3, 5, 0}, c.layer);
        Step();
        // The recorder keeps events from earlier cases, so it is emptied before each shot.
        events.Clear();
        game::Bullet* bullet = Take();
        bullet->Init({0, 5, 0}, {1, 0, 0}, 10, 3, 1, 0);
        // At speed 10 a free bullet covers 8 units in this time, well past the wall at 3 and the
        // bound of 6. Its 3 s life is not over, so InPool can only mean that the wall stopped it.
        Wait(0.8f);
        EXPECT_EQ(bullet->InPool(), c.stops);
        EXPECT_EQ(events.Count("ProjectileStruck"), c.stops ? 1 : 0);
        if (c.stops)
            EXPECT_LT(bullet->transform()->Position().x, 3);
        else
            EXPECT_GT(bullet->transform()->Position().x, 6);
        // A bullet that passed the wall is still flying and must be called back. The 2.1 s wait
        // below then outlasts the linger, so the next case starts with this bullet parked.
        bullet->ReturnToPool();
        engine::Object::Destroy(wall);
        Wait(2.1f);
    }
}

TEST_F(Projectiles, ABulletWhoseLifeEndsInTheAirShrinksAwayAndParksTwoSecondsLater) {
    game::Bullet* bullet = Take();
    bullet->Init({0, 5, 0}, {0, 1, 0}, 1, 0.3f, 1, 0);
    const float full = glm::length(bullet->transform()->LocalScale());
    // Just short of the 0.3 s life, so the scale must still be untouched.
    Wait(0.28f);
    EXPECT_FLOAT_EQ(glm::length(bullet->transform()->LocalScale()), full);
    Wait(0.1f);
    const float shrunk = glm::length(bullet->transform()->LocalScale());
    EXPECT_LT(shrunk, full);
    EXPECT_GT(shrunk, 0);
    // At 0.38 s the bullet has been shrinking for 0.08 s: 5 * 0.08 = 0.4 off the length of the
    // scale vector, not off each axis. The margin allows for whole frames.
    EXPECT_NEAR(full - shrunk, 5 * 0.08f, 0.15f) << "about 5 units of scale per second";
    // From a length of about 1.73 the shrinking takes some 0.35 s, so it is over near 0.65 s and
    // this check falls at 0.78 s. The next two, at 2.28 s and 2.88 s, lie on either side of the
    // end of the linger near 2.65 s.
    Wait(0.4f);
    EXPECT_TRUE(bullet->InPool());
    EXPECT_TRUE(bullet->gameObject()->ActiveSelf());
    Wait(1.5f);
    EXPECT_TRUE(bullet->gameObject()->ActiveSelf());
    Wait(0.6f);
    EXPECT_FALSE(bullet->gameObject()->ActiveSelf());
}

TEST_F(Projectiles, ThePoolHandsOutParkedBulletsAndGrowsWhenNoneIsParked) {
    ASSERT_EQ(pool->ParkedCount(), 2);
    // A set of addresses: the same bullet handed out twice would leave fewer than three entries.
    std::set<game::Bullet*> first;
    for (int i = 0; i < 3; ++i) {
        game::Bullet* b = Take();
        b->Init({0, 5, 0}, {1, 0, 0}, 1, 0.1f, 1, 0);
        first.insert(b);
    }
    EXPECT_EQ(first.size(), 3u) << "a third bullet is made when the two parked ones are out";
    EXPECT_EQ(pool->ParkedCount(), 0);
    // Covers the whole end of a bullet: 0.1 s of life, about 0.35 s of shrinking and 2 s of
    // linger.
    Wait(3);
    EXPECT_EQ(pool->ParkedCount(), 3);
    for (int i = 0; i < 3; ++i) {
        game::Bullet* b = Take();
        EXPECT_TRUE(first.count(b)) << "parked bullets are used again";
        b->Init({0, 5, 0}, {1, 0, 0}, 1, 0.1f, 1, 0);
        EXPECT_FALSE(b->InPool());
        // The bullet shrank to nothing in its first life, so launching it again has to restore the
        // scale.
        EXPECT_EQ(b->transform()->LocalScale(), engine::Vector3(1)) << "back to its start scale";
    }
}

TEST_F(Projectiles, TheManagerRefusesTypesItHasNoPoolFor) {
    // Two kinds of refusal: a value outside the known types throws, while the named type Plasma
    // without a pool logs a message and gives null.
    try {
        manager->GetElement(static_cast<game::ProjectileType>(7));
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "For the 7 not assigned Pool");
    }
    engine::LogCapture log;
    EXPECT_EQ(manager->GetElement(game::ProjectileType::Plasma), nullptr);
    EXPECT_TRUE(log.Contains("For the Plasma not assigned Pool"));
}

TEST(FanAngles, ATurnAboutTheDepthAxisTurnsXTowardY) {
    struct Case {
        engine::Vector3 aim;
        float degrees;
        engine::Vector3 expected;
    };
    const float h = std::sqrt(0.5f);
    // The turn is counter-clockwise seen with x to the right and y up: (0, 1, 0) by 90 degrees
    // gives (-1, 0, 0). The last case starts with length 2 and expects length 1, so the result is
    // also normalised.
    for (const Case c : {Case{{1, 0, 0}, 90, {0, 1, 0}}, Case{{1, 0, 0}, 0, {1, 0, 0}},
                         Case{{1, 0, 0}, -90, {0, -1, 0}}, Case{{0, 1, 0}, 90, {-1, 0, 0}},
                         Case{{1, 0, 0}, 45, {h, h, 0}}, Case{{2, 0, 0}, 180, {-1, 0, 0}}}) {
        const engine::Vector3 got = game::ShootAngle::Turn(c.aim, c.degrees);
        EXPECT_NEAR(glm::distance(got, c.expected), 0, 1e-5f) << c.degrees;
    }
}

class Patterns : public Projectiles {
protected:
    // Builds a hero and a fighter 6 units apart at the same height, which makes the straight aim
    // (-1, 0, 0). `tune` runs after the common fields are set, so it can add to them or override
    // them.
    template <class T>
    T* Shooter(const std::function<void(T*)>& tune) {
        MakeHittableHero({0, 5, 0}, 100);
        Built b = MakeFighter({6, 5, 0});
        T* node = AddNode<T>(b.root, [&tune](T* n) {
            auto* c = static_cast<engine::Component*>(n);
            SetField(c, "_attackDelay", 10.0f);
            SetField(c, "_animationDelay", 0.1f);
            SetField(c, "_attackBefereCD", true);
            // Slow on purpose: 6 units at speed 2 take about 3 s, so the bullets are still in
            // flight when the fan test reads their directions.
            SetField(c, "_bulletSpeed", 2.0f);
            SetField(c, "_bulletLifeTime", 5.0f);
            tune(n);
        });
        MakeRegistry();
        variables->TargetPlayer.Reset(hero);
        Step();
        return node;
    }
};

TEST_F(Patterns, AFanLeavesInOneFrameAndItsZeroAngleGoesStraightAtTheHips) {
    Shooter<game::ShootAngle>([](game::ShootAngle* s) {
        SetField(static_cast<engine::Component*>(s), "_angles", std::vector<float>{-20, 0, 20});
    })->Activate();
    Wait(0.3f);
    const auto fired = events.All("ProjectileFired");
    ASSERT_EQ(fired.size(), 3u);
    // Events are kept in firing order, so first and last sharing a frame puts the middle one there
    // too.
    EXPECT_EQ(fired[0]->frame, fired[2]->frame);
    std::vector<engine::Vector3> directions;
    // Moving separates the launched bullets from any that are still parked in the pool.
    for (auto* b : pool->gameObject()->GetComponentsInChildren<game::Bullet>(true))
        if (b->Moving()) directions.push_back(b->Direction());
    ASSERT_EQ(directions.size(), 3u);
    int straight = 0;
    for (const engine::Vector3& d : directions) {
        EXPECT_NEAR(glm::length(d), 1, 1e-5f);
        // The pool's order says nothing about which angle a bullet got, so the straight ones are
        // counted instead of looked up by index.
        straight += glm::distance(d, engine::Vector3(-1, 0, 0)) < 1e-4f;
    }
    EXPECT_EQ(straight, 1);
    EXPECT_TRUE(Param("AttackEnd"));
}

TEST_F(Patterns, ABurstFiresItsShotsItsDelayApartThenEndsTheAttack) {
    Shooter<game::ShotBurst>([](game::ShotBurst* s) {
        SetField(static_cast<engine::Component*>(s), "_shotCount", 3);
        SetField(static_cast<engine::Component*>(s), "_shotDelay", 0.2f);
    })->Activate();
    // With the 0.1 s animation delay the shots are due at 0.1, 0.3 and 0.5 s. At 0.35 s two are
    // out, and the attack must not have ended yet.
    Wait(0.35f);
    EXPECT_EQ(events.Count("ProjectileFired"), 2);
    EXPECT_FALSE(Param("AttackEnd"));
    Wait(0.5f);
    const auto fired = events.All("ProjectileFired");
    ASSERT_EQ(fired.size(), 3u);
    // The margin absorbs the rounding of each shot to a whole frame.
    EXPECT_NEAR(fired[1]->time - fired[0]->time, 0.2, 0.03);
    EXPECT_NEAR(fired[2]->time - fired[1]->time, 0.2, 0.03);
    EXPECT_TRUE(Param("AttackEnd"));
}

}  // namespace
}  // namespace unittest
