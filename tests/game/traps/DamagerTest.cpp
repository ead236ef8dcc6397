// Fire jets and damagers: only hero body parts on the hero layer are hurt, at most once per hit delay
// whoever touches; the multi-damager hurts each hero once per two seconds, several at a time.
#include "game/HitSystem/EnemyBone.h"
#include "game/Traps/Fire.h"
#include "game/Traps/MultiTrapDamager.h"
#include "game/traps/TrapFixture.h"

namespace traptest {
namespace {

// Checks who gets hurt by single-target and multi-target damagers, and how often. Jets and boxes
// are placed over heroes and stepped through simulated time, while the heroes' hit times, the
// units' health and the damager's next-hit time show the outcome. Where contact would blur the
// result, the damager stands far away and its collision handler is called directly. The single
// damager keeps one delay for whoever touches it, while the multi-damager keeps a separate two
// seconds for each hero and must be switched on first.
class Damager : public TrapTest {
protected:
    /// A fire jet whose trigger covers `at` (2 units wide).
    game::Fire* MakeFire(const engine::Vector3& at, float hitDelay, float damage) {
        engine::GameObject* go = MakeBox("Fire", at, {2, 2, 2});
        go->AddComponent<engine::ParticleSystem>();
        auto* fire = go->AddComponent<game::Fire>();
        fire->Init(hitDelay, damage);
        return fire;
    }
};

TEST_F(Damager, AHeroRestingOnAFireJetIsHurtOncePerHitDelay) {
    TrapHero& h = AddHero({0, 0, 0});
    const float start = engine::Time::GameTime();
    MakeFire({0, 0.4f, 0}, 0.5f, 1.5f);
    // Stopping at 1.9 s falls between the fourth blow at 1.5 s and a fifth due at 2 s, so blows
    // that come a frame late don't change the count.
    RunTo(start + 1.9f);
    ASSERT_FALSE(h.hitTimes.empty());
    EXPECT_LE(h.hitTimes[0] - start, 2 * kStep) << "dangerous from its first step";
    ASSERT_EQ(h.hitTimes.size(), 4u) << "blows at 0, 0.5, 1 and 1.5 s";
    for (size_t i = 1; i < h.hitTimes.size(); ++i)
        EXPECT_NEAR(h.hitTimes[i] - h.hitTimes[i - 1], 0.5f, kStep + 1e-4f);
    EXPECT_FLOAT_EQ(h.unit->CurrentHealth(), 100 - 4 * 1.5f) << "each blow costs the damager's damage";
}

TEST_F(Damager, TwoHeroesOnOneJetWithinOneDelayOnlyTheFirstIsHurt) {
    TrapHero& a = AddHero({0, 0, 0});
    // The heroes stand at z 0 and 1.2 and the trigger spans z -0.4 to 1.6, so both are inside it.
    TrapHero& b = AddHero({0.3f, 0, 1.2f});
    // Ten seconds far outlasts the ten steps below, so the delay cannot run out and let a second
    // blow through.
    game::Fire* fire = MakeFire({0, 0.4f, 0.6f}, 10, 1);
    Step(10);
    EXPECT_EQ(a.hitTimes.size() + b.hitTimes.size(), 1u);
    EXPECT_GT(fire->TimeNextHit(), engine::Time::GameTime());
}

struct LayerCase {
    const char* name;
    int layer;
    bool hurt;
};

TEST_F(Damager, HurtsOnlyHeroBodyPartsOnTheHeroLayer) {
    const LayerCase cases[] = {
        {"hero layer", game::UnitLayers::HeroBones, true},
        {"default layer", 0, false},
        {"enemy ragdoll layer", game::UnitLayers::EnemyRagdoll, false},
        {"button-pressing layer", game::UnitLayers::PressesButtons, false},
    };
    float x = 0;
    for (const LayerCase& c : cases) {
        TrapHero& h = AddHero({x, 0, 0});
        // The layer is changed before the jet exists, so the jet cannot strike a part on its
        // former layer.
        for (Part& p : h.built.parts)
            p.object->SetLayer(c.layer);
        MakeFire({x, 0.4f, 0}, 0.1f, 1);
        Step(10);
        EXPECT_EQ(!h.hitTimes.empty(), c.hurt) << c.name;
        // Ten units between cases keep each jet, which reaches one unit either way, off the
        // neighbouring heroes.
        x += 10;
    }
    // An enemy body part on the hero layer carries no hero bone: nothing happens to its enemy.
    Built e = MakeEnemy({x, 0, 0});
    for (Part& p : e.parts)
        p.object->SetLayer(game::UnitLayers::HeroBones);
    std::vector<float> enemyHealth;
    enemy->GetDamage.Subscribe([&](float v) { enemyHealth.push_back(v); });
    game::Fire* fire = MakeFire({x, 0.4f, 0}, 0.1f, 1);
    Step(10);
    EXPECT_TRUE(enemyHealth.empty());
    // Still zero because only a hero part on the hero layer starts the delay.
    EXPECT_FLOAT_EQ(fire->TimeNextHit(), 0) << "nothing was hurt";
}

TEST_F(Damager, FireSwitchedOffStopsHurtingAndTheDelayedSwitchTurnsItBack) {
    TrapHero& h = AddHero({0, 0, 0});
    // The delay is kept short so that the silence after switching off cannot be put down to a
    // pending delay.
    game::Fire* fire = MakeFire({0, 0.4f, 0}, 0.05f, 1);
    auto* particles = fire->GetComponent<engine::ParticleSystem>();
    Step();
    EXPECT_TRUE(fire->IsBurning()) << "on from its start";
    fire->SetActive(false);
    // Drops the blows from the first step, so the check below counts only the time the jet is off.
    h.hitTimes.clear();
    Step(20);
    EXPECT_TRUE(h.hitTimes.empty());
    EXPECT_FALSE(particles->IsEmitting());

    const float start = engine::Time::GameTime();
    // Takes the given state at once and flips to the opposite when the time is up: on now, off
    // after 0.6 s. The samples at 0.5 and 0.7 s bracket that moment.
    fire->SetActiveDelay(true, 0.6f);
    EXPECT_TRUE(fire->IsBurning());
    EXPECT_TRUE(particles->IsEmitting());
    RunTo(start + 0.5f);
    EXPECT_TRUE(fire->IsBurning());
    EXPECT_FALSE(h.hitTimes.empty());
    RunTo(start + 0.7f);
    EXPECT_FALSE(fire->IsBurning());
    const size_t hits = h.hitTimes.size();
    Step(20);
    EXPECT_EQ(h.hitTimes.size(), hits) << "no blows once it is off";

    // A second delayed switch replaces the pending one.
    fire->SetActiveDelay(true, 1.0f);
    const float again = engine::Time::GameTime();
    // At 0.5 s the first request would still be burning until 1.0 s, so finding the jet off shows
    // that the 0.2 s request took over.
    fire->SetActiveDelay(true, 0.2f);
    RunTo(again + 0.5f);
    EXPECT_FALSE(fire->IsBurning());
}

/// Keeps every blow its body part passes on.
class RecordingUnit : public game::IUnit {
public:
    // Stores a copy, so the blow can be examined after the call has returned.
    void Hit(const game::HitData& hitData) override { blows.push_back(hitData); }
    void Kill() override {}
    std::vector<game::HitData> blows;
};

TEST_F(Damager, TheBlowComesFromTheDamagerWithItsColliderAndDamageAndNoStruckPart) {
    RecordingUnit unit;
    auto* part = engine::GameObject::Create("Part");
    part->SetLayer(game::UnitLayers::HeroBones);
    part->transform()->SetPosition({3, 1, 0});
    part->AddComponent<game::RagdolledBone>()->SetRagdollState(game::RagdollAction::Activate);
    auto* bone = part->AddComponent<game::PlayerBone>();
    bone->Init(&unit);
    // The trigger ends at x = -1 and the part is at x = 3, so only the direct call below can
    // deliver a blow. The distant spot also tells the damager's position apart from the part's.
    game::Fire* fire = MakeFire({-2, 4, 1}, 0.3f, 2.5f);
    Step();
    fire->CollisionControll(part);
    ASSERT_EQ(unit.blows.size(), 1u);
    const game::HitData& blow = unit.blows[0];
    EXPECT_EQ(blow.From, engine::Vector3(-2, 4, 1));
    EXPECT_EQ(blow.HitPoint, engine::Vector3(-2, 4, 1));
    EXPECT_EQ(blow.HitCollider.Get(), fire->DamageCollider());
    EXPECT_FLOAT_EQ(blow.Damage, 2.5f);
    EXPECT_FALSE(blow.HitedBone);
    EXPECT_NEAR(fire->TimeNextHit(), engine::Time::GameTime() + 0.3f, 1e-5f);

    // A body part being returned to animation takes no blow, yet the damager's delay still runs.
    part->GetComponent<game::RagdolledBone>()->SetRagdollState(game::RagdollAction::Deactivate);
    // Waiting 0.4 s outlasts the 0.3 s delay, so it is the part's state that stops the second
    // blow.
    Wait(0.4f);
    fire->CollisionControll(part);
    EXPECT_EQ(unit.blows.size(), 1u);
    EXPECT_GT(fire->TimeNextHit(), engine::Time::GameTime());
}

class Multi : public TrapTest {
protected:
    game::MultiTrapDamager* MakeMulti(const engine::Vector3& at, const engine::Vector3& size) {
        engine::GameObject* go = MakeBox("Glove", at, size);
        auto* damager = go->AddComponent<game::MultiTrapDamager>();
        // The shared delay is zero, so the two-second spacing seen in these tests comes from the
        // damager's own record of whom it has hurt.
        damager->Init(0, 1);
        return damager;
    }
};

TEST_F(Multi, EachHeroIsHurtOncePerTwoSecondsAndSeveralAtOnce) {
    TrapHero& a = AddHero({0, 0, 0});
    TrapHero& b = AddHero({0.3f, 0, 1.2f});
    game::MultiTrapDamager* damager = MakeMulti({0, 0.4f, 0.6f}, {2, 2, 3});
    Step(5);
    EXPECT_TRUE(a.hitTimes.empty()) << "not damaging until told";
    const float start = engine::Time::GameTime();
    // Both heroes are already inside the box, so switching on must hurt them without a fresh
    // entry.
    damager->IsDamagable = true;
    RunTo(start + 4.5f);
    for (TrapHero* h : {&a, &b}) {
        ASSERT_EQ(h->hitTimes.size(), 3u) << "at 0, 2 and 4 s";
        EXPECT_NEAR(h->hitTimes[0], start, 2 * kStep);
        EXPECT_NEAR(h->hitTimes[1] - h->hitTimes[0], 2.0f, kStep + 1e-4f);
        EXPECT_NEAR(h->hitTimes[2] - h->hitTimes[1], 2.0f, kStep + 1e-4f);
    }
    EXPECT_FLOAT_EQ(damager->TimeNextHit(), 0) << "the shared delay is not advanced";
}

TEST_F(Multi, AHeroTouchedAgainWithinTwoSecondsIsNotHurtAgain) {
    TrapHero& h = AddHero({0, 0, 0});
    // Twenty units away from the hero, so each blow comes from a direct call.
    game::MultiTrapDamager* damager = MakeMulti({20, 0, 0}, {1, 1, 1});
    damager->IsDamagable = true;
    damager->CollisionControll(h.Hips().object);
    Wait(1.5f);
    damager->CollisionControll(h.Hips().object);
    EXPECT_EQ(h.hitTimes.size(), 1u);
    EXPECT_TRUE(damager->WasHited(h.unit));
    // Brings the total since the blow to 2.1 s, just past the hero's two seconds.
    Wait(0.6f);
    EXPECT_FALSE(damager->WasHited(h.unit));
    damager->CollisionControll(h.Hips().object);
    EXPECT_EQ(h.hitTimes.size(), 2u);
    damager->IsDamagable = false;
    // Lets the two seconds lapse again, leaving the switch as the only thing that can hold the
    // blow back.
    Wait(2.1f);
    damager->CollisionControll(h.Hips().object);
    EXPECT_EQ(h.hitTimes.size(), 2u) << "switched off";
}

}  // namespace
}  // namespace traptest
