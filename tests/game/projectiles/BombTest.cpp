// Bomb volleys: each entry's force and angle throws a bomb that physics flies; bombs thrown along the
// same line with different forces land at different distances, and each explodes where it lands.
#include "engine/physics/Rigidbody.h"
#include "game/Projectiles/RangeAttackTrajectory.h"
#include "game/Projectiles/TrajectoryProjectile.h"

#include "game/behavior/BehaviorFixture.h"

namespace unittest {
namespace {

// Throws a two-entry bomb volley from a fighter toward a distant hero and measures where the bombs
// come down. SetUp builds the bomb pool around an inactive template, hands it to the manager, lays
// a floor on a layer that stops bullets and gives the thrower its table of forces and angles. The
// test activates the thrower once and lets physics fly the bombs. Landing points are read from the
// recorded explosions, because the bombs themselves go back to the pool.
class Bombs : public BehaviorTest {
protected:
    void SetUp() override {
        world->SetGravity({0, -9.81f, 0});
        effects = engine::GameObject::Create("Effects")->AddComponent<RecordingEffects>();
        MakeBulletPool(0);
        auto* bombTemplate = engine::GameObject::Create("BombTemplate");
        bombTemplate->SetActive(false);
        {
            engine::Runtime::AwakeBatch batch;
            bombTemplate->AddComponent<engine::Rigidbody>();
            auto* sphere = bombTemplate->AddComponent<engine::SphereCollider>();
            sphere->SetRadius(0.2f);
            sphere->SetIsTrigger(true);
            auto* bomb = bombTemplate->AddComponent<game::TrajectoryProjectile>();
            SetField(static_cast<engine::Component*>(bomb), "_projectileType", game::ProjectileType::Bomb);
            SetField(static_cast<engine::Component*>(bomb), "_strikeEffect", game::EffectType::BombExplosion);
        }
        {
            engine::Runtime::AwakeBatch batch;
            bombs = manager->gameObject()->AddComponent<game::ElementsPool>();
            bombs->SetTemplate(bombTemplate);
            bombs->SetStartSize(1);
        }
        SetField(static_cast<engine::Component*>(manager), "_bombsPool",
                 engine::Ref<game::ElementsPool>(bombs));
        auto* floor = engine::GameObject::Create("Floor");
        floor->SetLayer(game::UnitLayers::StopsBullets);
        // A box 1 high centred at y = -0.5 has its top face at y = 0, one unit below the thrower.
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 10});
        // Far away and high, so that the aim is level and no bomb reaches the hero.
        MakeHero({60, 1, 0});
        Built b = MakeFighter({0, 1, 0});
        thrower = AddNode<game::RangeAttackTrajectory>(b.root, [](game::RangeAttackTrajectory* t) {
            auto* c = static_cast<engine::Component*>(t);
            // Longer than the 6.6 s the test waits in all, so no second volley can disturb the
            // counts. _attackBefereCD lets the first volley leave without sitting out this delay.
            SetField(c, "_attackDelay", 10.0f);
            SetField(c, "_animationDelay", 0.0f);
            SetField(c, "_attackBefereCD", true);
            SetField(c, "_projectileLifeTime", 10.0f);
            game::SerializableDictionary<float, float> angles;
            // The key is the force, so the entries need different forces while the angle may
            // repeat.
            angles.Add(300, 45);
            angles.Add(500, 45);
            SetField(c, "_angles", angles);
        });
        MakeRegistry();
        variables->TargetPlayer.Reset(hero);
        Step();
    }
    game::ElementsPool* bombs = nullptr;
    RecordingEffects* effects = nullptr;
    game::RangeAttackTrajectory* thrower = nullptr;
};

TEST_F(Bombs, TheSameAngleWithMoreForceLandsFartherAndEachBombExplodes) {
    thrower->Activate();
    Wait(0.1f);
    ASSERT_EQ(events.Count("ProjectileFired"), 2);
    EXPECT_TRUE(Param("AttackEnd"));
    // Long enough for both flights, yet well short of the 10 s life, so the explosions come from
    // landing.
    Wait(4);
    std::vector<float> landed;
    // The list keeps the order in which the effects were made. The weaker bomb flies the lower arc
    // and lands first, so landed[0] belongs to force 300 and landed[1] to 500.
    for (const auto& [type, effect] : effects->made)
        if (type == game::EffectType::BombExplosion) landed.push_back(effect->transform()->Position().x);
    ASSERT_EQ(landed.size(), 2u);
    EXPECT_EQ(events.Count("ProjectileStruck"), 2);
    EXPECT_GT(landed[0], 1);
    EXPECT_GT(landed[1], landed[0] + 2) << "the stronger throw lands farther along the same line";
    Wait(2.5f);
    // The pool started with one bomb, so a count of two also shows that it grew for the second
    // throw.
    EXPECT_EQ(bombs->ParkedCount(), 2) << "both bombs park again";
    // The argument true takes in inactive children; without it the parked bombs would be passed
    // over and the loop would check nothing.
    for (auto* bomb : bombs->gameObject()->GetComponentsInChildren<game::TrajectoryProjectile>(true))
        EXPECT_FALSE(bomb->gameObject()->ActiveSelf());
}

}  // namespace
}  // namespace unittest
