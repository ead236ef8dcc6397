// Switching a body between animated and ragdoll, getting up, and the pusher.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "game/Ragdoll/RagdollDeactivator.h"
#include "game/units/UnitFixture.h"

namespace unittest {
namespace {

// Takes an enemy's body parts from animated to ragdoll and back, and pushes them while they are
// limp. TryActivate sets the flag at once, frees the parts and removes the animator; TryDeactivate
// starts a RagdollDeactivator that brings the animator back and fades its layers in over many
// frames. Until that fade ends the enemy still counts as a ragdoll, and only then do its parts
// become kinematic triggers again. The pusher tests start from an activated body with gravity off,
// so sideways speed comes from the push alone.
class RagdollSwitch : public UnitTest {
protected:
    /// An enemy whose root carries an animator with `layers` layers.
    Built EnemyWithAnimator(int layers) {
        auto asset = std::make_shared<engine::AnimatorController>();
        for (int i = 0; i < layers; ++i)
            asset->AddLayer("Layer " + std::to_string(i)).AddState("Idle");
        Built b;
        {
            engine::Runtime::AwakeBatch batch;
            b = MakeEnemy({0, 5, 0});
            // Added after the ragdoll controller, as content orders the pieces of a unit.
            b.root->AddComponent<engine::Animator>()->SetController(asset);
        }
        return b;
    }
};

TEST_F(RagdollSwitch, AnimatedPartsAreKinematicTriggers) {
    Built b = MakeEnemy({0, 5, 0});
    Step();
    EXPECT_FALSE(enemyRagdoll->IsActivated());
    ASSERT_EQ(enemyRagdoll->GetRagdollParametrs().RagdolledBones().size(), 3u);
    EXPECT_EQ(enemyRagdoll->GetRagdollParametrs().Hips(), b.Named("Hips").object->transform());
    for (const Part& p : b.parts) {
        EXPECT_TRUE(p.body->IsKinematic());
        EXPECT_TRUE(p.collider->IsTrigger());
        EXPECT_EQ(p.bone->RagdollState(), game::RagdollAction::Deactivate);
        EXPECT_EQ(p.bone->GetBoneData().Name, p.object->Name());
        EXPECT_EQ(p.bone->GetBoneData().BoneBody.Get(), p.body);
    }
    // A free body would drop several units in a second, so an unchanged height shows that the
    // parts are held.
    Wait(1);
    EXPECT_FLOAT_EQ(b.Named("Head").object->transform()->Position().y, 5.85f) << "animated parts don't fall";
}

TEST_F(RagdollSwitch, ActivationOnceRemovesTheAnimatorAndDropsTheBodyFromRest) {
    Built b = EnemyWithAnimator(1);
    Step();
    // Makes sure the animator was there, so that its absence after the activation means something.
    ASSERT_NE(b.root->GetComponent<engine::Animator>(), nullptr);
    EXPECT_TRUE(enemyRagdoll->TryActivate());
    EXPECT_TRUE(enemyRagdoll->IsActivated()) << "the flag is set at once";
    EXPECT_FALSE(enemyRagdoll->TryActivate()) << "a ragdoll can't go ragdoll again";
    // The flag needs no frame, but the animator's removal and the first bit of falling are read
    // after one.
    Step();
    EXPECT_EQ(b.root->GetComponent<engine::Animator>(), nullptr);
    for (const Part& p : b.parts) {
        EXPECT_EQ(p.object->Layer(), game::UnitLayers::EnemyRagdoll);
        EXPECT_NEAR(p.body->Velocity().x, 0, 1e-3f);
        EXPECT_LT(p.body->Velocity().y, 0);
        EXPECT_GT(p.body->Velocity().y, -1) << "one step of falling from rest";
    }
}

TEST_F(RagdollSwitch, ActivationZeroesWhateverThePartsWereDoing) {
    Built b = MakeEnemy({0, 5, 0});
    Step();
    for (const Part& p : b.parts) {
        // Animated parts are kinematic and would not take a velocity, so they are freed before
        // being given one to lose.
        p.body->SetIsKinematic(false);
        p.body->SetVelocity({7, 7, 0});
    }
    enemyRagdoll->TryActivate();
    // No step runs after the activation, so gravity has added nothing yet and the comparison can
    // be exact.
    for (const Part& p : b.parts)
        EXPECT_EQ(p.body->Velocity(), engine::Vector3(0)) << p.object->Name();
}

TEST_F(RagdollSwitch, GettingUpIsRefusedWhileAnimatedAndRunsOnceAtATime) {
    Built b = EnemyWithAnimator(2);
    Step();
    EXPECT_FALSE(enemyRagdoll->TryDeactivate());
    enemyRagdoll->TryActivate();
    Wait(0.5f);
    EXPECT_TRUE(enemyRagdoll->TryDeactivate());
    auto* deactivator = b.root->GetComponent<game::RagdollDeactivator>();
    ASSERT_TRUE(deactivator->IsRunning());
    // The answer tells that the body is a ragdoll, not that a new run began. A second fade beside
    // the first would show in the layer weights below.
    EXPECT_TRUE(enemyRagdoll->TryDeactivate()) << "still a ragdoll while getting up";
    for (const Part& p : b.parts)
        EXPECT_EQ(p.object->Layer(), game::UnitLayers::ReturningBone);

    // Delay 0: the animator is back next frame, its layers fade in by 0.02 when it comes and then at
    // the end of every frame, that one included.
    Step();
    auto* animator = b.root->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // Layer 1 is the second layer, the one that decides the handover. It gained 0.02 on the
    // animator's return and 0.02 at the end of that frame; ten more frames bring it to 0.24.
    EXPECT_NEAR(animator->GetLayerWeight(1), 0.04f, 1e-4f);
    Step(10);
    EXPECT_NEAR(animator->GetLayerWeight(1), 0.24f, 1e-3f);
    EXPECT_TRUE(enemyRagdoll->IsActivated());
    // Full weight takes 50 additions of 0.02. Two came in the first step and ten in the next ones,
    // so these 40 reach 52 and leave two frames to spare.
    Step(40);
    EXPECT_FALSE(enemyRagdoll->IsActivated()) << "handed over once the second layer is at full weight";
    EXPECT_FALSE(deactivator->IsRunning());
    for (const Part& p : b.parts) {
        EXPECT_TRUE(p.body->IsKinematic());
        EXPECT_TRUE(p.collider->IsTrigger());
        EXPECT_EQ(p.bone->RagdollState(), game::RagdollAction::Deactivate);
    }
    EXPECT_TRUE(enemyRagdoll->TryActivate()) << "animated again, so it can fall again";
}

TEST_F(RagdollSwitch, GettingUpWithASingleLayerOrNoAnimatorStillEnds) {
    // With one layer there is no second weight to wait for, and with none there is no animator at
    // all; getting up must not wait forever in either case.
    for (int layers : {1, 0}) {
        SCOPED_TRACE(layers);
        // Opened before the enemy is built, because the message about the missing animator comes
        // during the building.
        engine::LogCapture log;
        Built b = layers ? EnemyWithAnimator(layers) : MakeEnemy({0, 5, 0});
        if (!layers) {
            EXPECT_TRUE(log.Contains("The object Enemy has no animator"));
        }
        Step();
        enemyRagdoll->TryActivate();
        Step();
        enemyRagdoll->TryDeactivate();
        Step(60);
        EXPECT_FALSE(enemyRagdoll->IsActivated());
        // Removed at once, so the next pass does not share the scene with this enemy.
        engine::Object::DestroyImmediate(b.root);
    }
}

TEST_F(RagdollSwitch, APartWithAnUpTargetMovesTowardItAtItsSpeed) {
    Built b = EnemyWithAnimator(2);
    Step();
    auto* target = engine::GameObject::Create("Up")->transform();
    target->SetPosition({0, 10, 0});
    Part& head = b.Named("Head");
    game::BoneData data = head.bone->GetBoneData();
    data.UpTransform = target;
    data.UpSpeed = 5;
    // `data` is a local copy, so the target and speed reach the part only through this call.
    head.bone->SetBoneData(data);
    enemyRagdoll->TryActivate();
    // Without gravity the head does not sink during the step before its start height is read.
    for (const Part& p : b.parts)
        p.body->SetUseGravity(false);
    Step();
    const float startY = head.object->transform()->Position().y;
    head.bone->SetState(game::RagdollAction::Deactivate, 3);  // moves for 1 s
    Wait(0.5f);
    // Half a second at speed 5 makes 2.5 units.
    EXPECT_NEAR(head.object->transform()->Position().y - startY, 2.5f, 0.15f);
    EXPECT_TRUE(head.body->IsKinematic());
    EXPECT_TRUE(head.collider->IsTrigger());
    // From about 5.85 up to 10 is 4.15 units, or 0.83 s at speed 5. The head therefore arrives
    // before its 1 s of movement is over and must not run past the target.
    Wait(1);
    EXPECT_NEAR(head.object->transform()->Position().y, 10, 1e-3f) << "stops on the target";
    EXPECT_EQ(head.bone->RagdollState(), game::RagdollAction::Deactivate);
}

TEST_F(RagdollSwitch, APartWithoutColliderSaysSo) {
    engine::LogCapture log;
    auto* go = engine::GameObject::Create("Loose");
    go->AddComponent<engine::Rigidbody>();
    // The error is expected from adding the component itself; no step follows.
    go->AddComponent<game::RagdolledBone>();
    EXPECT_TRUE(log.Contains("Ragdolled Bone Loose has no component \"Collider\" ", engine::LogLevel::Error));
}

class Pusher : public UnitTest {
protected:
    void SetUp() override {
        built = MakeEnemy({0, 5, 0});
        Step();
        // Animated parts are kinematic and ignore forces, so the body has to go limp before it can
        // be pushed.
        enemyRagdoll->TryActivate();
        for (const Part& p : built.parts)
            p.body->SetUseGravity(false);
        pusher = built.root->GetComponent<game::PrettyRagdollPusher>();
        pusher->Init(enemyRagdoll->GetRagdollParametrs().RagdolledBones());
    }
    /// Each part's x velocity after one step.
    std::map<std::string, float> After() {
        // A push shows up as velocity only after physics has run a step.
        Step();
        std::map<std::string, float> out;
        for (const Part& p : built.parts)
            out[p.object->Name()] = p.body->Velocity().x;
        return out;
    }
    engine::Ref<game::IRagdolledBone> BoneRef(const std::string& name) { return built.Named(name).bone; }

    Built built;
    game::PrettyRagdollPusher* pusher = nullptr;
};

TEST_F(Pusher, PushesPickPartsByKindAndByHand) {
    // Joints pass some of the push on, so each case compares the pushed parts with the others.
    struct Case {
        const char* what;
        game::RagdollPushData data;
        std::map<std::string, int> times;  // pushes per part
    };
    const engine::Vector3 v(200, 0, 0);
    // Picks add up and are not merged: Head listed twice, or Hips chosen once by kind and once by
    // hand, is pushed twice.
    const Case cases[] = {
        {"head by kind", {v, {game::BoneType::Head}, {}}, {{"Head", 1}}},
        {"head twice", {v, {game::BoneType::Head, game::BoneType::Head}, {}}, {{"Head", 2}}},
        {"kind and hand", {v, {game::BoneType::Hips}, {BoneRef("Hips")}}, {{"Hips", 2}}},
        {"by hand", {v, {}, {BoneRef("Spine")}}, {{"Spine", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one body, so the speed left by the previous push is cleared first.
        for (const Part& p : built.parts)
            p.body->SetVelocity(engine::Vector3(0));
        pusher->Push(c.data);
        auto v1 = After();
        for (const auto& [name, n] : c.times) {
            // Speed gained is force times time over mass: n pushes of 200 on a mass of 2 for one
            // step. The wide margin of half the value leaves room for what the joints carry off to
            // the neighbours.
            EXPECT_NEAR(v1[name], n * 200.0f / 2 * kStep, n * 200.0f / 2 * kStep * 0.5f) << name;
            for (const auto& [other, vx] : v1)
                if (!c.times.count(other)) {
                    // The others need not stand still, since the joints drag them along; they only
                    // have to be slower.
                    EXPECT_LT(vx, v1[name]) << other;
                }
        }
    }
}

TEST_F(Pusher, APlainPushReachesEveryPartAndAZeroPushNothing) {
    // Comes first, while the parts are at rest, so that exact zeros can be expected.
    pusher->Push(engine::Vector3(0));
    for (const auto& [name, vx] : After())
        EXPECT_EQ(vx, 0) << name;
    pusher->Push(engine::Vector3(100, 0, 0));
    // Far tighter than for single parts: all parts gain the same speed, so the joints have nothing
    // to even out.
    for (const auto& [name, vx] : After())
        EXPECT_NEAR(vx, 100.0f / 2 * kStep, 1e-3f) << name;
}

TEST_F(Pusher, PartsWithoutABodyOrGoneAreSkipped) {
    auto* go = engine::GameObject::Create("NoBody");
    go->AddComponent<engine::BoxCollider>();
    auto* loose = go->AddComponent<game::RagdolledBone>();
    // The reference is taken while the bone still exists, so that destroying it leaves a reference
    // to something gone.
    engine::Ref<game::IRagdolledBone> gone(built.Named("Head").bone);
    engine::Object::DestroyImmediate(built.Named("Head").bone);
    // The Hips come last, so they are pushed only if the call gets past the part without a body
    // and the destroyed one.
    pusher->PushBones({loose, gone, BoneRef("Hips")}, {100, 0, 0});
    Step();
    EXPECT_GT(built.Named("Hips").body->Velocity().x, 0.5f);
}

}  // namespace
}  // namespace unittest
