// The enemy damage model: which blows count, the hit cooldown, stuns, the killing blow and what it
// sets off, and balance loss.
#include <gtest/gtest.h>

#include "game/Units/ISequenceObserver.h"
#include "game/units/UnitFixture.h"

namespace unittest {
namespace {

// Strikes enemies with hand-built blows and reads the result from their health, their events and
// the flags of their behaviour graph. SetUp builds one enemy and subscribes to it before any frame
// runs. The fixture's `enemy` follows the unit that MakeEnemy built last, while `built` stays with
// the one from SetUp, so a test that makes a second enemy has to mind which of the two it asks.
class EnemyHitRules : public UnitTest {
protected:
    void SetUp() override {
        built = MakeEnemy({0, 5, 0});
        // GetDamage carries the health left after the blow, not the amount lost: a first blow of 1
        // on 3 health records 2.
        enemy->GetDamage.Subscribe([this](float h) { damages.push_back(h); });
        enemy->Died.Subscribe([this](game::Unit* u) {
            // Both death events write to one list, so a test can check their order as well as how
            // often they came.
            order.push_back("Died");
            diedWith = u;
        });
        enemy->EnemyDied.Subscribe([this](game::Enemy*) { order.push_back("EnemyDied"); });
        Step(2);
    }
    // Reads the graph of the enemy from SetUp, even after a test has made another one; for a
    // second enemy, fetch the graph from its own root.
    bool Param(const char* name) {
        return built.root->GetComponent<game::BehaviourController>()->GetBool(name);
    }

    Built built;
    std::vector<float> damages;
    std::vector<std::string> order;
    game::Unit* diedWith = nullptr;
};

TEST_F(EnemyHitRules, OnlyHeroPartsAndEnemyHurtingObjectsCount) {
    struct Case {
        int layer;
        bool counts;
    };
    const Case cases[] = {{game::UnitLayers::HeroBones, true},
                          {game::UnitLayers::HurtsEnemies, true},
                          {game::UnitLayers::StopsBullets, false},
                          {game::UnitLayers::EnemyRagdoll, false},
                          {0, false},
                          {game::UnitLayers::DroppedWeapons, false}};
    // The cases share one enemy. Two of the six count and cost 1 each, so its health goes from 3
    // to 1 and it is still alive after the loop; another counting case or two would kill it and
    // spoil the cases that follow.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        damages.clear();
        const float before = enemy->CurrentHealth();
        auto* striker = MakeStriker("Striker", {1, 5, 0}, c.layer);
        enemy->Hit(BlowOn(built.Named("Spine"), striker));
        EXPECT_FLOAT_EQ(enemy->CurrentHealth(), before - (c.counts ? 1.0f : 0.0f));
        EXPECT_EQ(damages.size(), c.counts ? 1u : 0u);
        Wait(0.6f);  // past the cooldown for the next case
    }
    EXPECT_TRUE(enemy->IsAlive());
}

TEST_F(EnemyHitRules, ABlowWithoutColliderIsIgnored) {
    game::HitData blow({1, 5, 0}, {0, 5, 0}, nullptr, built.Named("Hips").bone);
    enemy->Hit(blow);
    // 3 is the health MakeEnemy gives when no other value is passed, and other tests here count on
    // it too.
    EXPECT_FLOAT_EQ(enemy->CurrentHealth(), 3);
    EXPECT_TRUE(damages.empty());
}

TEST_F(EnemyHitRules, CooldownDropsBlowsInsideItEvenOnOtherParts) {
    struct Case {
        float gap;  // game seconds between the two blows
        int counted;
    };
    // _hitDelay is 0.5 s; boundaries are left alone since the step is 0.02 s.
    for (const Case& c : {Case{0, 1}, Case{0.1f, 1}, Case{0.4f, 1}, Case{0.6f, 2}, Case{1.0f, 2}}) {
        SCOPED_TRACE(c.gap);
        // Each case gets a fresh enemy, so no cooldown carries over from the case before. `enemy`
        // now means this one, and its 10 health keeps two blows far from killing it.
        Built other = MakeEnemy({10, 5, 0}, {.maxHealth = 10});
        Step();
        std::vector<float> seen;
        enemy->GetDamage.Subscribe([&](float h) { seen.push_back(h); });
        auto* striker = MakeStriker("Fist", {11, 5, 0}, game::UnitLayers::HeroBones);
        enemy->Hit(BlowOn(other.Named("Head"), striker));
        Wait(c.gap);
        // The second blow lands on another part on purpose: the cooldown belongs to the whole
        // unit. After a gap of 0.4 s it is dropped and the health stays at 9; after 0.6 s it
        // counts and leaves 8.
        enemy->Hit(BlowOn(other.Named("Hips"), striker));
        EXPECT_EQ(static_cast<int>(seen.size()), c.counted);
        EXPECT_FLOAT_EQ(enemy->CurrentHealth(), 10.0f - c.counted);
    }
}

TEST_F(EnemyHitRules, EveryBlowCostsItsDamageWhateverItsForce) {
    auto* striker = MakeStriker("Fist", {1, 5, 0}, game::UnitLayers::HeroBones);
    game::HitData slow = BlowOn(built.Named("Spine"), striker);
    // Only the starting point differs between the two blows, 0.01 from the spine here and 50
    // below. Both have to cost the same 1, taking the health from 3 to 2 and then to 1.
    slow.From = built.Named("Spine").object->transform()->Position() + engine::Vector3(0.01f, 0, 0);
    enemy->Hit(slow);
    Wait(0.6f);
    game::HitData violent = BlowOn(built.Named("Spine"), striker);
    violent.From = built.Named("Spine").object->transform()->Position() + engine::Vector3(50, 0, 0);
    enemy->Hit(violent);
    EXPECT_EQ(damages, (std::vector<float>{2, 1}));
}

TEST_F(EnemyHitRules, ASurvivedBlowStunsAndTheKillingOneDoesNot) {
    auto* striker = MakeStriker("Fist", {1, 5, 0}, game::UnitLayers::HeroBones);
    enemy->Hit(BlowOn(built.Named("Spine"), striker));
    EXPECT_TRUE(Param("IsStunned"));
    EXPECT_FALSE(Param("IsDead"));

    // With 1 health the very first blow kills, so no earlier, survived blow can have set the stun
    // flag.
    Built single = MakeEnemy({20, 5, 0}, {.maxHealth = 1}, "Weak");
    Step();
    auto* fist = MakeStriker("Fist2", {21, 5, 0}, game::UnitLayers::HeroBones);
    enemy->Hit(BlowOn(single.Named("Spine"), fist));
    auto* graph = single.root->GetComponent<game::BehaviourController>();
    EXPECT_FALSE(graph->GetBool("IsStunned"));
    EXPECT_TRUE(graph->GetBool("IsDead"));
    EXPECT_TRUE(graph->GetBool("BalanceIsLost"));
}

TEST_F(EnemyHitRules, KillingBlowRaisesDiedOnceThenEnemyDiedAndIgnoresLaterBlows) {
    auto* striker = MakeStriker("Fist", {1, 5, 0}, game::UnitLayers::HeroBones);
    // Three blows of 1 take the health from 3 to exactly 0, which already counts as dead. Each
    // wait of 0.6 s outlasts the 0.5 s cooldown; without it only the first blow would count.
    for (int i = 0; i < 3; ++i) {
        enemy->Hit(BlowOn(built.Named("Spine"), striker));
        Wait(0.6f);
    }
    EXPECT_FALSE(enemy->IsAlive());
    EXPECT_EQ(diedWith, enemy);
    EXPECT_EQ(order, (std::vector<std::string>{"Died", "EnemyDied"}));
    EXPECT_EQ(damages, (std::vector<float>{2, 1, 0}));
    EXPECT_TRUE(Param("IsDead"));
    EXPECT_TRUE(Param("BalanceIsLost"));

    // Later blows, a direct Kill and balance loss after death change nothing.
    enemy->Hit(BlowOn(built.Named("Head"), striker, 5));
    // Waiting again rules out the cooldown as the reason for dropping the next blow, which leaves
    // only the death.
    Wait(0.6f);
    enemy->Hit(BlowOn(built.Named("Head"), striker));
    enemy->Kill();
    EXPECT_EQ(damages.size(), 3u);
    EXPECT_EQ(order.size(), 2u);
    ASSERT_EQ(events.Count("Died"), 1);
    const engine::EventEntry* died = events.All("Died")[0];
    EXPECT_EQ(std::get<std::string>(*died->Find("kind")), "StrongEnemy");
    EXPECT_EQ(std::get<std::string>(*died->Find("name")), "Enemy");
    EXPECT_EQ(events.Count("GetDamage"), 3);
}

TEST_F(EnemyHitRules, HealthIsNotClampedBelowZero) {
    auto* striker = MakeStriker("Fist", {1, 5, 0}, game::UnitLayers::HurtsEnemies);
    enemy->Hit(BlowOn(built.Named("Spine"), striker, 7.5f));
    // 3 - 7.5 = -4.5, and listeners get the same negative number, so code that shows health has to
    // cope with values below zero.
    EXPECT_FLOAT_EQ(enemy->CurrentHealth(), -4.5f);
    EXPECT_EQ(damages, (std::vector<float>{-4.5f}));
    EXPECT_FALSE(enemy->IsAlive());
}

TEST_F(EnemyHitRules, AfterBalanceLossTheNextAcceptedBlowKillsWhateverItsDamage) {
    Built strong = MakeEnemy({20, 5, 0}, {.maxHealth = 50}, "Strong");
    Step();
    auto* s = strong.root->GetComponent<game::StrongEnemy>();
    std::vector<float> seen;
    game::Unit* balanceFrom = nullptr;
    s->GetDamage.Subscribe([&](float h) { seen.push_back(h); });
    s->BalancelIsLost.Subscribe([&](game::Unit* u) { balanceFrom = u; });
    auto* striker = MakeStriker("Fist", {21, 5, 0}, game::UnitLayers::HeroBones);
    // Costs 1 of the 50 health. No time passes between this blow and the last one of the test.
    s->Hit(BlowOn(strong.Named("Spine"), striker));  // starts a cooldown
    ASSERT_EQ(seen.size(), 1u);

    s->BalanceIsLost();
    EXPECT_EQ(balanceFrom, s);
    EXPECT_FLOAT_EQ(s->CurrentHealth(), 0);
    EXPECT_EQ(seen.size(), 1u) << "balance loss raises no GetDamage";
    // Balance loss empties the health but does not kill, so zero health alone does not mean dead;
    // the death waits for the next accepted blow.
    EXPECT_TRUE(s->IsAlive());

    // This comes within 0.5 s of the first blow and would be dropped if balance loss had left the
    // cooldown running. It takes the health from 0 to -1.
    s->Hit(BlowOn(strong.Named("Spine"), striker));  // the cooldown was cleared
    EXPECT_FALSE(s->IsAlive());
    EXPECT_EQ(seen.back(), -1.0f);
}

// Being a component gives the observer a game object of its own, which one test destroys while the
// enemy is still linked to it.
class Observer : public engine::Component, public game::ISequenceObserver {
public:
    void Passed(game::ISequenceElement* element) override { passed.push_back(element); }
    std::vector<game::ISequenceElement*> passed;
};

TEST_F(EnemyHitRules, TheLevelSequenceHearsOfTheDeathOnce) {
    auto* observer = engine::GameObject::Create("Sequence")->AddComponent<Observer>();
    game::ISequenceElement* element = enemy;
    element->Init(observer);
    EXPECT_TRUE(element->GetType() == typeid(game::StrongEnemy));
    EXPECT_EQ(element->GetTransfrom(), built.root->transform());
    auto* striker = MakeStriker("Fist", {1, 5, 0}, game::UnitLayers::HeroBones);
    enemy->Hit(BlowOn(built.Named("Spine"), striker, 3));
    Wait(0.6f);
    // The first blow of 3 already killed the enemy, and the wait has outlasted the cooldown, so a
    // second report could only come from counting the death twice.
    enemy->Hit(BlowOn(built.Named("Spine"), striker, 3));
    ASSERT_EQ(observer->passed.size(), 1u);
    EXPECT_EQ(observer->passed[0], element);
}

TEST_F(EnemyHitRules, AnObserverThatIsGoneIsNotCalled) {
    auto* observer = engine::GameObject::Create("Sequence")->AddComponent<Observer>();
    enemy->Init(observer);
    // The observer goes at once, with no frame before the blow, so the enemy has to find out at
    // the moment of its death that there is nobody left to call.
    engine::Object::DestroyImmediate(observer->gameObject());
    auto* striker = MakeStriker("Fist", {1, 5, 0}, game::UnitLayers::HeroBones);
    enemy->Hit(BlowOn(built.Named("Spine"), striker, 3));
    EXPECT_FALSE(enemy->IsAlive());
}

TEST_F(EnemyHitRules, AGraphWithoutTheParametersIsReportedAndTheUnitStillDies) {
    // The capture has to start before the enemy is built, because the message is expected before
    // the first blow.
    engine::LogCapture log;
    Built bare = MakeEnemy({20, 5, 0}, {.maxHealth = 2, .withGraph = false}, "Bare");
    Step();
    EXPECT_TRUE(log.Contains("Parameter BalanceIsLost not found."));
    auto* s = bare.root->GetComponent<game::StrongEnemy>();
    auto* striker = MakeStriker("Fist", {21, 5, 0}, game::UnitLayers::HeroBones);
    s->Hit(BlowOn(bare.Named("Spine"), striker, 2));
    EXPECT_FALSE(s->IsAlive());
}

}  // namespace
}  // namespace unittest
