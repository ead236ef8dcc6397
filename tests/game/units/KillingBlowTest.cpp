// The killing blow turns the enemy into a ragdoll and throws the struck part away from the hero's
// part; a blow through an enemy-hurting object kills without a throw. Real contacts count per step.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsTypes.h"
#include "game/HitSystem/EnemyBone.h"
#include "game/units/UnitFixture.h"

namespace unittest {
namespace {

// Builds the small enemy on real physics, lets two steps pass, and then hurts or breaks it and
// reads the outcome from its health, parts and ragdoll. The first test hands a blow straight to
// the enemy, the next two let a kinematic fist touch the spine so that physics reports the hit,
// and the last destroys a part. The enemy and ragdoll pointers belong to the fixture and are set
// by MakeEnemy, so a new enemy replaces the one they pointed to.
class KillingBlow : public UnitTest {};

TEST_F(KillingBlow, MakesARagdollAndThrowsTheStruckPart) {
    struct Case {
        int strikerLayer;
        bool thrown;
    };
    for (const Case& c :
         {Case{game::UnitLayers::HeroBones, true}, Case{game::UnitLayers::HurtsEnemies, false}}) {
        SCOPED_TRACE(c.strikerLayer);
        // BlowOn deals 1 damage by default, so with a health of 1 a single blow kills.
        Built b = MakeEnemy({0, 5, 0}, {.maxHealth = 1, .hitForce = 300});
        Step(2);
        for (const Part& p : b.parts)
            ASSERT_TRUE(p.body->IsKinematic());
        // The blow comes from the left of the head: the head should fly to the right (+x).
        auto* striker = MakeStriker("Fist", {-1, 5.85f, 0}, c.strikerLayer);
        // Must exist before the blow, since the effect is asked for while the hit is handled.
        auto* effects = engine::GameObject::Create("Effects")->AddComponent<RecordingEffects>();
        enemy->Hit(BlowOn(b.Named("Head"), striker));
        EXPECT_FALSE(enemy->IsAlive());
        ASSERT_EQ(effects->made.size(), 1u);
        EXPECT_EQ(effects->made[0].first, game::EffectType::Hit);
        EXPECT_EQ(effects->made[0].second->transform()->Position(),
                  b.Named("Head").object->transform()->Position())
            << "the hit effect plays where the part was struck";
        EXPECT_TRUE(enemyRagdoll->IsActivated());
        for (const Part& p : b.parts) {
            EXPECT_FALSE(p.body->IsKinematic()) << p.object->Name();
            EXPECT_TRUE(p.body->UseGravity());
            EXPECT_FALSE(p.collider->IsTrigger());
            EXPECT_EQ(p.object->Layer(), game::UnitLayers::EnemyRagdoll);
            EXPECT_EQ(p.bone->RagdollState(), game::RagdollAction::Activate);
        }
        // The throw shows up as velocity only once physics has run a step.
        Step();
        // Striker and head are both at height 5.85, so the push runs along x alone and can be told
        // apart from the fall along y.
        const float headX = b.Named("Head").body->Velocity().x;
        const float hipsX = b.Named("Hips").body->Velocity().x;
        if (c.thrown) {
            EXPECT_GT(headX, 1.0f) << "the struck part flies away from the blow";
            EXPECT_GT(headX, hipsX);
        } else {
            EXPECT_NEAR(headX, 0, 0.05f);
        }
        EXPECT_LT(b.Named("Hips").body->Velocity().y, 0) << "the body falls";
        // The next case builds at the same place, so everything goes at once, without waiting for
        // a step.
        engine::Object::DestroyImmediate(b.root);
        engine::Object::DestroyImmediate(striker->gameObject());
        engine::Object::DestroyImmediate(effects->gameObject());
    }
}

TEST_F(KillingBlow, AHeldContactHitsEveryStepAndTheCooldownLetsFewCount) {
    Built b = MakeEnemy({0, 5, 0}, {.maxHealth = 10, .hitDelay = 0.5f});
    int reached = 0;
    std::vector<float> damages;
    // The event carries the health that is left, not the damage: 10 gives 9, 8, 7.
    enemy->GetDamage.Subscribe([&](float h) { damages.push_back(h); });
    Step(2);
    for (const Part& p : b.parts)
        ASSERT_NE(p.object->GetComponent<game::EnemyBone>(), nullptr);

    // A hero part (kinematic, on the hero layer) pressed into the enemy's spine for 1.1 s.
    auto* fist = MakeStriker("Fist", {0, 5.4f, 0}, game::UnitLayers::HeroBones);
    auto* body = fist->gameObject()->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    class Counter : public engine::Component {
    public:
        int* reached = nullptr;
        void OnTriggerEnter(engine::Collider*) override { ++*reached; }
        void OnTriggerStay(engine::Collider*) override { ++*reached; }
    };
    b.Named("Spine").object->AddComponent<Counter>()->reached = &reached;
    // 1.1 s at 0.02 s a step is 55 steps, and a fourth accepted hit would be due at 1.5 s.
    Wait(1.1f);
    EXPECT_GE(reached, 50) << "the contact lasts every step";
    // Accepted at the first step, then 0.5 s and 1.0 s later.
    EXPECT_EQ(damages, (std::vector<float>{9, 8, 7}));
    EXPECT_TRUE(enemy->IsAlive());
}

TEST_F(KillingBlow, ASingleStepTouchStillCounts) {
    Built b = MakeEnemy({0, 5, 0}, {.maxHealth = 2});
    Step(2);
    auto* fist = MakeStriker("Fist", {0, 5.4f, 0}, game::UnitLayers::HeroBones);
    fist->gameObject()->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    Step();
    // Far outside the enemy's reach, so the contact lasted a single step; health goes from 2 to 1.
    fist->gameObject()->transform()->SetPosition({30, 30, 0});
    Step(3);
    EXPECT_FLOAT_EQ(enemy->CurrentHealth(), 1);
}

TEST_F(KillingBlow, ALostPartTakesTheEnemyAway) {
    Built b = MakeEnemy({0, 5, 0});
    Step(2);
    // The Ref turns false when its object is destroyed, while the raw pointer in b would dangle.
    engine::Ref<engine::GameObject> root(b.root);
    engine::Object::Destroy(b.Named("Head").object);
    Step();
    EXPECT_FALSE(root) << "the whole enemy went with its head";
}

}  // namespace
}  // namespace unittest
