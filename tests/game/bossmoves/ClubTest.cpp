// The boss club: its collider is on only between the two delays after each swing, so its damager hurts
// a hero only mid-swing; the club attack node swings it instead of landing a blow of its own.
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/BController/BehaviourControllerParameter.h"
#include "game/Traps/TrapDamager.h"
#include "game/Units/Behavior/MeleeModifiedAttack.h"
#include "game/Weapons/ClubWeapon.h"

#include "game/bossmoves/BossMovesFixture.h"

namespace unittest {
namespace {

using engine::Vector3;

// Builds a club out of its parts and measures its swing frame by frame, with both delays counted
// from the call to Attack. The first test samples the collider and the animator of a club on its
// own. The second records the game time of each hit on a hero standing inside the club. The third
// lets the melee attack node call the club and times the hits from the "ClubSwing" events. Hits
// are recorded by subscribing to the hero, so MakeHero has to run before TrackHits.
class Club : public BossMovesTest {
protected:
    /// A club at `at` (a trigger box with a damager and an animator), swung for 0.2 s to 0.5 s.
    game::ClubWeapon* MakeClub(const Vector3& at, engine::Transform* parent = nullptr) {
        engine::Runtime::AwakeBatch batch;
        clubObject = engine::GameObject::Create("Club");
        if (parent) clubObject->transform()->SetParent(parent, false);
        // The world position is set after parenting, so `at` means the same place with or without
        // a parent. In the attack test the boss is at y = 3 and the club still lands at y = 5, on
        // the hero.
        clubObject->transform()->SetPosition(at);
        collider = clubObject->AddComponent<engine::BoxCollider>();
        collider->SetSize({1.5f, 1.5f, 1.5f});
        collider->SetIsTrigger(true);
        auto* damager = clubObject->AddComponent<game::TrapDamager>();
        // The 2 is the damage per hit that the health checks below multiply by the number of
        // recorded hits.
        damager->Init(0.1f, 2);
        clubAnimator = clubObject->AddComponent<engine::Animator>();
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddLayer("Base Layer").AddState("Swing");
        clubAnimator->SetController(c);
        club = clubObject->AddComponent<game::ClubWeapon>();
        SetField(static_cast<engine::Component*>(club), "_activateDelay", 0.2f);
        SetField(static_cast<engine::Component*>(club), "_deactivateDelay", 0.5f);
        return club;
    }
    void TrackHits() {
        hero->GetDamage.Subscribe([this](float) { hitTimes.push_back(engine::Time::GameTime()); });
    }

    engine::GameObject* clubObject = nullptr;
    engine::BoxCollider* collider = nullptr;
    engine::Animator* clubAnimator = nullptr;
    game::ClubWeapon* club = nullptr;
    std::vector<float> hitTimes;
};

TEST_F(Club, ColliderIsOnOnlyBetweenTheDelaysOfEachSwing) {
    MakeClub({0, 0, 0});
    Step();
    EXPECT_FALSE(collider->Enabled()) << "off once the first frame is over";
    EXPECT_FALSE(clubAnimator->Enabled());
    // The second pass shows that a finished swing leaves the club ready for another with the same
    // timing.
    for (int swing = 0; swing < 2; ++swing) {
        const float start = engine::Time::GameTime();
        club->Attack();
        EXPECT_TRUE(clubAnimator->Enabled()) << "the swing starts at once";
        // A value of -1 means the collider was never seen on, which fails the range checks after
        // the loop.
        float firstOn = -1, lastOn = -1;
        while (engine::Time::GameTime() < start + 0.9f) {
            Step();
            const float t = engine::Time::GameTime() - start;
            if (collider->Enabled()) {
                if (firstOn < 0) firstOn = t;
                lastOn = t;
            }
            // Samples fall a frame of 0.02 s apart, so the limit is set half a frame early at 0.49
            // s. The sample at 0.48 s must find the animator on and the one at 0.50 s off, and
            // rounding in the game time cannot swap them.
            EXPECT_EQ(clubAnimator->Enabled(), t < 0.5f - kStep / 2) << "at " << t;
        }
        EXPECT_NEAR(firstOn, 0.2f, kStep + 1e-4f) << "swing " << swing;
        EXPECT_NEAR(lastOn, 0.5f - kStep, kStep + 1e-4f) << "swing " << swing;
    }
}

TEST_F(Club, HurtsAHeroItCoversOnlyMidSwing) {
    MakeClub({0, 5, 0});
    Step();
    MakeHero({0, 5, 0}, 100);  // arrives inside the resting club
    TrackHits();
    Wait(1);
    EXPECT_TRUE(hitTimes.empty()) << "a resting club hurts nobody";
    const float start = engine::Time::GameTime();
    club->Attack();
    Wait(1);
    // Without this the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(hitTimes.empty());
    for (float t : hitTimes) {
        EXPECT_GE(t - start, 0.2f - 1e-4f);
        EXPECT_LE(t - start, 0.5f + 1e-4f);
    }
    // Health is compared with the number of hits recorded, so the test does not depend on how many
    // blows fit into one swing.
    EXPECT_FLOAT_EQ(hero->CurrentHealth(), 100 - 2.0f * static_cast<float>(hitTimes.size()))
        << "each blow costs the club damager's damage";
}

TEST_F(Club, TheClubAttackSwingsTheClubInsteadOfStriking) {
    MakeHero({0, 5, 0}, 100);
    TrackHits();
    Built b = MakeBoss({0, 3, 0});
    MakeClub({0, 5, 0}, b.root->transform());
    auto* attack = AddNode<game::MeleeModifiedAttack>(b.root, [this](game::MeleeModifiedAttack* m) {
        auto* c = static_cast<engine::Component*>(m);
        SetField(c, "_attackDelay", 1.0f);
        // The node's damage of 5 differs from the club's 2, so the final health tells which of
        // them was applied.
        SetField(c, "_damage", 5.0f);
        SetField(c, "_attackPushForce", 50.0f);
        SetField(c, "_clubWeapon", engine::Ref<game::ClubWeapon>(club));
    });
    Step();
    variables->TargetPlayer.Reset(hero);
    engine::EventLog::Capture events;
    const float start = engine::Time::GameTime();
    attack->Activate();
    // With a delay of 1 s the swings come at about 1 s and 2 s, and a third would only be due at 3
    // s.
    Wait(2.1f);
    std::vector<float> swings;
    for (const engine::EventEntry* e : events.All("ClubSwing"))
        swings.push_back(static_cast<float>(e->time));
    ASSERT_EQ(swings.size(), 2u) << "one swing per attack delay";
    EXPECT_NEAR(swings[0] - start, 1, kStep + 1e-4f);
    ASSERT_FALSE(hitTimes.empty());
    // A blow struck by the node itself would land together with the swing, whereas the club's
    // collider needs its 0.2 s first.
    EXPECT_GE(hitTimes.front() - swings[0], 0.2f - 1e-4f) << "the club hurts, not the node at once";
    EXPECT_FLOAT_EQ(hero->CurrentHealth(), 100 - 2.0f * static_cast<float>(hitTimes.size()))
        << "the node's own damage is not used";
}

}  // namespace
}  // namespace unittest
