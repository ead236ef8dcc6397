// Body parts that report contacts, breakable objects, and damage marks.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsTypes.h"
#include "game/GameManager/TrashCollector.h"
#include "game/HitSystem/DamageVisualizer.h"
#include "game/HitSystem/DestructDetector.h"
#include "game/HitSystem/Destructable.h"
#include "game/HitSystem/EnemyBone.h"
#include "game/units/UnitFixture.h"

namespace unittest {
namespace {

// The two constructors differ in the damage argument: leaving it out gives 1, and a given value is
// kept as it is.
TEST(HitData, ABlowCostsOneUnlessGiven) {
    game::HitData plain({1, 2, 3}, {4, 5, 6}, nullptr, nullptr);
    EXPECT_FLOAT_EQ(plain.Damage, 1);
    EXPECT_EQ(plain.From, engine::Vector3(1, 2, 3));
    EXPECT_EQ(plain.HitPoint, engine::Vector3(4, 5, 6));
    game::HitData heavy({0, 0, 0}, {0, 0, 0}, nullptr, 2.5f, nullptr);
    EXPECT_FLOAT_EQ(heavy.Damage, 2.5f);
}

class Contacts : public UnitTest {};

/// Counts the blows that reach it.
class CountingUnit : public engine::Component, public game::IUnit {
public:
    // Each blow is stored as a copy, so the test can still read it after the contact is over.
    void Hit(const game::HitData& h) override { blows.push_back(h); }
    void Kill() override {}
    std::vector<game::HitData> blows;
};

// Damage is reported for every step of contact, not just the first: four steps of overlap give
// four blows.
TEST_F(Contacts, APartReportsEachStepOfContactWithWhereItCameFrom) {
    auto* unitObject = engine::GameObject::Create("Unit");
    auto* unit = unitObject->AddComponent<CountingUnit>();
    Part part = MakePart("Arm", unitObject, {0, 0, 0}, {0.4f, 0.4f, 0.4f}, game::BoneType::Arm, nullptr, 0);
    part.object->AddComponent<game::EnemyBone>()->Init(unit);
    Step();
    auto* striker = MakeStriker("Stick", {0.2f, 0, 0}, 5);
    // A kinematic body is not pushed away by the overlap, so the contact lasts through all four
    // steps.
    striker->gameObject()->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    Step(4);
    ASSERT_EQ(unit->blows.size(), 4u);
    const game::HitData& blow = unit->blows.back();
    // The blow's origin is the striker's position, and its hit point is the position of the part
    // that was struck.
    EXPECT_EQ(blow.From, engine::Vector3(0.2f, 0, 0));
    EXPECT_EQ(blow.HitPoint, engine::Vector3(0, 0, 0));
    EXPECT_EQ(blow.HitCollider.Get(), striker);
    EXPECT_EQ(blow.HitedBone.Get(), part.bone);
    EXPECT_FLOAT_EQ(blow.Damage, 1);
}

// This arm has a kinematic body, a trigger and the reporting component, but not the ragdoll bone
// that MakePart supplies. The same four steps of contact must then report nothing.
TEST_F(Contacts, APartWithoutItsRagdollBoneReportsNothing) {
    auto* unitObject = engine::GameObject::Create("Unit");
    auto* unit = unitObject->AddComponent<CountingUnit>();
    auto* arm = engine::GameObject::Create("Arm");
    arm->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    arm->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    arm->AddComponent<game::EnemyBone>()->Init(unit);
    auto* striker = MakeStriker("Stick", {0.2f, 0, 0}, 5);
    striker->gameObject()->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    Step(4);
    EXPECT_TRUE(unit->blows.empty());
}

class Breakables : public UnitTest {
protected:
    // Sets up a shelf with its broken version as a child, a detector with the given mask, and the
    // trash node that later receives the pieces.
    void Make(int notDestructLayers) {
        trash = engine::GameObject::Create("Trash")->AddComponent<game::TrashCollector>();
        auto* detectorObject = engine::GameObject::Create("Detector");
        {
            // The mask and the broken version are assigned inside the batch, so both components
            // wake with them in place.
            engine::Runtime::AwakeBatch batch;
            detector = detectorObject->AddComponent<game::DestructDetector>();
            detector->_notDestructLayers = notDestructLayers;
            shelf = engine::GameObject::Create("Shelf");
            shelf->AddComponent<engine::BoxCollider>()->SetSize({2, 0.2f, 1});
            broken = engine::GameObject::Create("Shelf Broken");
            broken->transform()->SetParent(shelf->transform());
            destructable = shelf->AddComponent<game::Destructable>();
            SetField(static_cast<engine::Component*>(destructable), "_destructed",
                     engine::Ref<engine::GameObject>(broken));
        }
        destructable->Destructed.Subscribe([this] { ++breaks; });
    }
    // The shelf is 0.2 thick, so its top is at y = 0.1 and a box centred at 0.15 reaches into it.
    // Without gravity the box is not pulled off that spot.
    engine::BoxCollider* Drop(const std::string& name, float x, int layer) {
        auto* box = MakeStriker(name, {x, 0.15f, 0}, layer);
        box->gameObject()->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        return box;
    }

    game::DestructDetector* detector = nullptr;
    game::TrashCollector* trash = nullptr;
    engine::GameObject* shelf = nullptr;
    engine::GameObject* broken = nullptr;
    game::Destructable* destructable = nullptr;
    int breaks = 0;
};

TEST_F(Breakables, TheDetectorsMaskNamesTheLayersThatNeverBreak) {
    // Each protected layer is one bit of the mask. Layer 29 checks the neighbour of a protected
    // one, and layer 31 the highest bit of a 32-bit mask.
    Make(engine::LayerMask::Of(3) | engine::LayerMask::Of(28));
    struct Case {
        int layer;
        bool breaks;
    };
    for (const Case& c : {Case{0, true}, Case{3, false}, Case{28, false}, Case{29, true}, Case{31, true}})
        EXPECT_EQ(detector->CheckDestruct(c.layer), c.breaks) << c.layer;
}

TEST_F(Breakables, AProtectedLayerLeavesItWhole) {
    Make(engine::LayerMask::Of(28));
    Step();
    // The broken version is already switched off before anything touches the shelf.
    EXPECT_FALSE(broken->ActiveSelf());
    Drop("Hero Part", 0, 28);
    Step(3);
    EXPECT_EQ(breaks, 0);
    EXPECT_TRUE(engine::IsAlive(shelf));
}

TEST_F(Breakables, BreaksOnceIntoItsBrokenVersionEvenWhenTwoContactsBeginTogether) {
    Make(engine::LayerMask::Of(28));
    Step();
    // The reference shows when the whole shelf is gone; the plain pointer `shelf` could not tell
    // that.
    engine::Ref<engine::GameObject> whole(shelf);
    // The shelf spans x from -1 to 1, so boxes at -0.5 and 0.5 both touch it in the same step. The
    // second contact must find it already broken and raise nothing.
    Drop("Crate", -0.5f, 0);
    Drop("Barrel", 0.5f, 0);
    Step();
    EXPECT_EQ(breaks, 1);
    Step();
    EXPECT_FALSE(whole);
    ASSERT_TRUE(engine::IsAlive(broken));
    // The broken version was a child of the shelf and would be destroyed along with it, so it has
    // to be moved to the trash node as well as switched on.
    EXPECT_TRUE(broken->ActiveInHierarchy());
    EXPECT_EQ(broken->transform()->Parent(), trash->transform()) << "gathered with the level's loose objects";
}

// Wires a damage visualiser to an enemy with a health of 2000 and records the effects it asks for,
// so the tests can count puffs and see where they appear.
class DamageMarks : public UnitTest {
protected:
    void SetUp() override {
        built = MakeEnemy({0, 5, 0}, {.maxHealth = 2000, .hitDelay = 0});
        auto* go = engine::GameObject::Create("Marks");
        {
            // The unit, delay, bias and damage point are all set before the visualiser wakes, when
            // the batch closes.
            engine::Runtime::AwakeBatch batch;
            marks = go->AddComponent<game::DamageVisualizer>();
            SetField(static_cast<engine::Component*>(marks), "_unit", engine::Ref<game::Unit>(enemy));
            SetField(static_cast<engine::Component*>(marks), "_damageDelay", 0.5f);
            SetField(static_cast<engine::Component*>(marks), "_effectBias", engine::Vector3(0.1f, 0.2f, 0));
            SetField(static_cast<engine::Component*>(marks), "_damagePoint",
                     engine::Ref<engine::Transform>(built.Named("Head").object->transform()));
        }
        effects = engine::GameObject::Create("Effects")->AddComponent<RecordingEffects>();
        striker = MakeStriker("Fist", {1, 5, 0}, game::UnitLayers::HeroBones);
        Step();
    }
    // Hits the enemy directly instead of through a collision, so each call is exactly one health
    // change of the given amount.
    void Damage(float amount) { enemy->Hit(BlowOn(built.Named("Spine"), striker, amount)); }
    int Puffs(game::EffectType type) {
        int n = 0;
        // The comparison yields 0 or 1, so the sum is the number of effects of this type.
        for (const auto& [t, at] : effects->made)
            n += t == type;
        return n;
    }
    // The index follows the order of creation, and the effect must exist, so tests check the count
    // first.
    engine::Vector3 PuffAt(size_t i) { return effects->made[i].second->transform()->Position(); }

    Built built;
    game::DamageVisualizer* marks = nullptr;
    engine::BoxCollider* striker = nullptr;
    RecordingEffects* effects = nullptr;
};

TEST_F(DamageMarks, ThePuffRulesFollowTheHealthRecords) {
    Damage(500);  // 2000 -> 1500: above the starting record of 1000, which reads as a rise
    EXPECT_EQ(effects->made.size(), 0u);
    // The record now stands at 1500, so 1400 is a real drop and makes the first puff.
    Damage(100);  // 1400: a drop
    ASSERT_EQ(Puffs(game::EffectType::EnemyPoofDamage), 1);
    EXPECT_EQ(events.Count("EffectCreated"), 1);
    const engine::Vector3 head = built.Named("Head").object->transform()->Position();
    // The puff may stray from the head by up to the bias of 0.1 in x and 0.2 in y. The bias has no
    // z part, so z must match.
    EXPECT_LE(std::abs(PuffAt(0).x - head.x), 0.1f);
    EXPECT_LE(std::abs(PuffAt(0).y - head.y), 0.2f);
    EXPECT_FLOAT_EQ(PuffAt(0).z, head.z);
    Wait(0.2f);
    Damage(100);  // within the delay: no puff
    EXPECT_EQ(effects->made.size(), 1u);
    // The waits add up to 0.7 seconds since the first puff, which is past the delay of 0.5.
    Wait(0.5f);
    Damage(0);  // no change once the delay has passed: a puff
    EXPECT_EQ(Puffs(game::EffectType::EnemyPoofDamage), 2);
}

TEST_F(DamageMarks, OutlivesItsUnitByTwoSeconds) {
    engine::Ref<game::DamageVisualizer> live(marks);
    enemy->Kill();
    // The two waits bracket the limit: at 1.9 seconds after the death the marks still exist, and
    // at 2.1 they are gone.
    Wait(1.9f);
    EXPECT_TRUE(live);
    Wait(0.2f);
    EXPECT_FALSE(live);
}

}  // namespace
}  // namespace unittest
