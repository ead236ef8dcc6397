// The hero: a ragdoll from its first frame; every blow costs its damage; healing after a pause that
// each survived blow restarts; death stops healing; steering toward a held finger.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/HitSystem/PlayerBone.h"
#include "game/Inputs/InputPanel.h"
#include "game/Lines/RopeEnd.h"
#include "game/Move/ConnectJoint.h"
#include "game/Move/JointConnectDetector.h"
#include "game/Move/LimbConnection.h"
#include "game/Move/LimbConnectionController.h"
#include "game/Move/WebShooterOneTap.h"
#include "game/units/UnitFixture.h"

namespace unittest {
namespace {

/// Records the pushes the hero asks for.
class RecordingPusher : public engine::Component, public game::IRagdollPusher {
public:
    void Init(const game::RagdolledBoneList& bones) override { count = bones.size(); }
    void Push(const game::RagdollPushData&) override {}
    void Push(const engine::Vector3& direction) override { pushes.push_back(direction); }
    void PushBones(const game::RagdolledBoneList&, const engine::Vector3&) override {}
    size_t count = 0;
    std::vector<engine::Vector3> pushes;
};

// Tests call Build themselves because they need different health, pause and heal speed. It may run
// more than once in a test: the pointers then follow the newest hero, while `damages` and `deaths`
// keep adding up.
class Hero : public UnitTest {
protected:
    /// The hero hangs by its spine from a web shooter anchor 2 above it; `recordPushes` swaps its
    /// pusher for one that records.
    void Build(float maxHealth = 5, float hillDelay = 1, float hillSpeed = 2, bool recordPushes = false) {
        // The panel is made once and kept, so every hero built in a test listens to the same one.
        if (!panel) panel = engine::GameObject::Create("InputPanel")->AddComponent<game::InputPanel>();
        auto* tip = engine::GameObject::Create("Tip");
        tip->AddComponent<engine::MeshRenderer>();
        {
            // The hero, its field values, the pusher swap and the web shooter share one awake
            // batch, which ends with this block. Setup moved below the closing brace would fall
            // outside it.
            engine::Runtime::AwakeBatch batch;
            built = MakeHero({0, 5, 0}, maxHealth);
            SetField(static_cast<engine::Component*>(hero), "_hillDelay", hillDelay);
            SetField(static_cast<engine::Component*>(hero), "_hillSpeed", hillSpeed);
            SetField(static_cast<engine::Component*>(hero), "_pushForce", 500.0f);
            if (recordPushes) {
                // The old pusher is removed at once, before its replacement is added, so the hero
                // never has two to choose from.
                engine::Object::DestroyImmediate(built.root->GetComponent<game::PrettyRagdollPusher>());
                pusher = built.root->AddComponent<RecordingPusher>();
            }
            auto* anchor = engine::GameObject::Create("Web shooter");
            anchor->transform()->SetPosition({0, 7, 0});
            auto* limb = engine::GameObject::Create("Limb");
            limb->transform()->SetParent(anchor->transform(), false);
            // A kinematic body is not moved by forces, so the limb stays put as the fixed end of
            // the spring that holds the spine.
            limb->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
            auto* spring = limb->AddComponent<engine::SpringJoint>();
            spring->SetAutoConfigureConnectedAnchor(false);
            spring->SetConnectedBody(built.Named("Spine").body);
            limb->AddComponent<game::LimbConnection>();
            anchor->AddComponent<game::LimbConnectionController>();
            anchor->AddComponent<game::JointConnectDetector>();
            joint = anchor->AddComponent<game::ConnectJoint>();
            joint->SetRopeEnd(tip->AddComponent<game::RopeEnd>());
            shooter = anchor->AddComponent<game::WebShooterOneTap>();
            SetField(static_cast<engine::Component*>(hero), "_webShooter",
                     engine::Ref<game::WebShooter>(shooter));
        }
        hero->GetDamage.Subscribe([this](float h) { damages.push_back(h); });
        hero->Died.Subscribe([this](game::Unit*) { ++deaths; });
        Step();
    }
    // The blow has no collider, which an enemy would ignore; the hero takes it all the same and
    // loses `damage`.
    game::HitData Blow(float damage) {
        return game::HitData({1, 5, 0}, hero->Position(), nullptr, damage, built.Named("Spine").bone);
    }

    Built built;
    game::InputPanel* panel = nullptr;
    game::ConnectJoint* joint = nullptr;
    game::WebShooterOneTap* shooter = nullptr;
    RecordingPusher* pusher = nullptr;
    std::vector<float> damages;
    int deaths = 0;
};

TEST_F(Hero, IsARagdollFromItsFirstFrameAndKeepsItsLayer) {
    Build();
    // Build sets only the hero's link to the shooter; the link back has to be made while the hero
    // starts up.
    EXPECT_EQ(shooter->PlayerController(), hero);
    EXPECT_TRUE(heroRagdoll->IsActivated());
    for (const Part& p : built.parts) {
        EXPECT_FALSE(p.body->IsKinematic()) << p.object->Name();
        EXPECT_FALSE(p.collider->IsTrigger());
        EXPECT_EQ(p.object->Layer(), game::UnitLayers::HeroBones);
        auto* bone = p.object->GetComponent<game::PlayerBone>();
        ASSERT_NE(bone, nullptr);
        EXPECT_EQ(bone->Unit(), hero);
        EXPECT_FLOAT_EQ(bone->MaxVelocity(), 20);
    }
    EXPECT_EQ(hero->Position(), built.Named("Hips").object->transform()->Position());
}

TEST_F(Hero, EveryBlowCostsItsDamageAndHealingWaitsForThePause) {
    Build(5, 1, 2);
    hero->Hit(Blow(2));
    EXPECT_EQ(damages, (std::vector<float>{3}));
    Wait(0.9f);
    EXPECT_EQ(damages.size(), 1u) << "no healing during the pause";
    Wait(0.5f);  // 0.4 s of healing at 2 per second
    // Healing raises GetDamage as well, with the health reached so far, so after the first entry
    // the list climbs in small steps.
    ASSERT_GT(damages.size(), 5u);
    // 3 + 0.4 s x 2 per second = 3.8. One step of 0.02 s heals 0.04, so the tolerance covers about
    // two steps either way.
    EXPECT_NEAR(hero->CurrentHealth(), 3.8f, 0.1f);
    for (size_t i = 1; i < damages.size(); ++i)
        EXPECT_GT(damages[i], damages[i - 1]);
    // The missing 1.2 health takes 0.6 s at this rate, so two seconds are more than enough to
    // reach the top.
    Wait(2);
    EXPECT_FLOAT_EQ(hero->CurrentHealth(), 5) << "healing stops at full health, never past it";
    const size_t raised = damages.size();
    Wait(1);
    EXPECT_EQ(damages.size(), raised) << "a full hero raises nothing";
}

TEST_F(Hero, ASurvivedBlowRestartsThePause) {
    Build(5, 1, 2);
    hero->Hit(Blow(1));
    Wait(0.8f);
    hero->Hit(Blow(1));
    Wait(0.8f);  // 1.6 s after the first blow, 0.8 s after the second
    // 5 - 1 - 1 = 3. Had the pause kept running from the first blow, healing would have started at
    // 1.0 s and the health would be above 3 by now.
    EXPECT_FLOAT_EQ(hero->CurrentHealth(), 3);
    // 1.2 s after the second blow, so healing has had about 0.2 s.
    Wait(0.4f);
    EXPECT_GT(hero->CurrentHealth(), 3);
}

TEST_F(Hero, FullHealthWhenThePauseEndsRaisesNothing) {
    Build(5, 0.5f, 2);
    // A blow of 0 still counts as a blow: it raises GetDamage with the unchanged 5. When the pause
    // ends there is nothing to heal, so no second event may follow.
    hero->Hit(Blow(0));
    ASSERT_EQ(damages, (std::vector<float>{5}));
    Wait(1.5f);
    EXPECT_EQ(damages.size(), 1u);
}

TEST_F(Hero, ABlowPastItsHealthKillsOnceAndNothingHealsIt) {
    // A short pause and fast healing make a forgotten heal routine show: in the two seconds waited
    // below it could restore far more than the 8 health between -3 and 5.
    Build(5, 0.2f, 10);
    hero->Hit(Blow(1));
    // No wait is needed between the blows, since the hero has no hit cooldown as enemies do: 5
    // goes to 4 and then straight to -3.
    hero->Hit(Blow(7));
    EXPECT_EQ(damages, (std::vector<float>{4, -3}));
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(hero->IsAlive());
    Wait(2);
    EXPECT_FLOAT_EQ(hero->CurrentHealth(), -3) << "the heal routine of the first blow was stopped";
    hero->Hit(Blow(1));
    hero->Kill();
    EXPECT_EQ(damages.size(), 2u);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(events.Count("Died"), 1);
}

TEST_F(Hero, HeroPartsForwardBlowsOnlyWhileRagdoll) {
    Build();
    auto* bone = built.Named("Head").object->GetComponent<game::PlayerBone>();
    bone->Hit(Blow(1));
    EXPECT_FLOAT_EQ(hero->CurrentHealth(), 4);
    // Only the head is switched, so the check is made part by part; the blow is dropped although
    // the hero itself is alive.
    built.Named("Head").bone->SetRagdollState(game::RagdollAction::Deactivate);
    bone->Hit(Blow(1));
    EXPECT_FLOAT_EQ(hero->CurrentHealth(), 4) << "a part being returned to animation drops the blow";
}

TEST_F(Hero, PartsKeepUnderTheSpeedLimit) {
    Build();
    // Lowers the limit from the 20 that the parts start with, so that 40 is far above it.
    heroRagdoll->SetBoneSpeed(3);
    for (const Part& p : built.parts)
        p.body->SetVelocity({40, 0, 0});
    // The limit acts while a frame runs, not when a velocity is set, so one step is needed before
    // the speeds are read.
    Step();
    for (const Part& p : built.parts)
        EXPECT_LE(glm::length(p.body->Velocity()), 3.01f) << p.object->Name();
}

TEST_F(Hero, SteersTowardTheHeldFingerOnlyWhenAliveHangingAndAllowed) {
    struct Case {
        const char* what;
        bool connected, rotate, alive;
        bool pushed;
    };
    // Each case after the first changes a single condition, so a missing push can be put down to
    // that condition alone.
    const Case cases[] = {{"steers", true, true, true, true},
                          {"no web", false, true, true, false},
                          {"not allowed", true, false, true, false},
                          {"dead", true, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(5, 1, 2, true);
        EXPECT_EQ(pusher->count, 3u) << "the pusher gets every body part";
        // Set by hand right before the tap, with no frame in between in which the joint could
        // change it.
        joint->IsConnected = c.connected;
        SetField(static_cast<engine::Component*>(hero), "_amIRotate", c.rotate);
        if (!c.alive) hero->Kill();
        game::InputData finger;
        // The offset (3, 4) has length 5, so its direction is (0.6, 0.8). The distance to the
        // finger must not change the strength of the push.
        finger.Point = hero->Position() + engine::Vector3(3, 4, 0);
        // Listeners run inside Invoke, so the push is already recorded and no step is needed
        // before checking.
        panel->HoldTap.Invoke(finger);
        if (c.pushed) {
            ASSERT_EQ(pusher->pushes.size(), 1u);
            // direction (0.6, 0.8) x push force 500 x the frame time
            const engine::Vector3 expected =
                engine::Vector3(0.6f, 0.8f, 0) * 500.0f * engine::Time::DeltaTime();
            EXPECT_NEAR(pusher->pushes[0].x, expected.x, 1e-3f);
            EXPECT_NEAR(pusher->pushes[0].y, expected.y, 1e-3f);
        } else {
            EXPECT_TRUE(pusher->pushes.empty());
        }
        // The hero has to go before the next case builds another in the same place, listening to
        // the same panel.
        engine::Object::DestroyImmediate(built.root);
        Step();
    }
}

TEST_F(Hero, AFingerOnTheHipsPushesWithTheZeroVector) {
    Build(5, 1, 2, true);
    joint->IsConnected = true;
    game::InputData finger;
    // The direction has no length here. Dividing by that length would give NaN, so the hero has to
    // handle it and still ask for one push, of zero.
    finger.Point = hero->Position();
    panel->HoldTap.Invoke(finger);
    ASSERT_EQ(pusher->pushes.size(), 1u);
    EXPECT_EQ(pusher->pushes[0], engine::Vector3(0));
}

TEST_F(Hero, PushGoesToEveryPart) {
    Build();
    for (const Part& p : built.parts)
        p.body->SetUseGravity(false);
    Step();
    // The parts may already be moving on the spring, so the test compares the gain in speed
    // instead of the speed itself.
    std::vector<engine::Vector3> before;
    for (const Part& p : built.parts)
        before.push_back(p.body->Velocity());
    hero->Push({0, 0, 100});
    Step();
    for (size_t i = 0; i < built.parts.size(); ++i)
        EXPECT_GT(built.parts[i].body->Velocity().z - before[i].z, 0.5f) << built.parts[i].object->Name();
}

TEST_F(Hero, ShotDownLetsGoAndDestroyingTheHeroTakesItsWebShooter) {
    Build();
    // Counts the frames until the web takes hold by itself. The cap of 300 makes a web that never
    // connects fail the assertion below instead of looping forever.
    const int steps = [&] {
        int n = 0;
        while (!joint->IsConnected && n < 300)
            Step(), ++n;
        return n;
    }();
    ASSERT_LT(steps, 300) << "the hero hangs from its anchor";
    hero->ShotDown();
    // Fifty frames give the web time to catch the hero again, which it must not do after being let
    // go.
    Step(50);
    EXPECT_FALSE(joint->IsConnected);
    // The shooter sits on an object of its own, not under the hero's root, so the hero has to take
    // it along. The reference turns false once that object is destroyed, which a plain pointer
    // could not show.
    engine::Ref<engine::GameObject> webObject(shooter->gameObject());
    // Destroy takes effect during the next step, so the reference is read only after it.
    engine::Object::Destroy(built.root);
    Step();
    EXPECT_FALSE(webObject);
}

}  // namespace
}  // namespace unittest
