// Rigid bodies: force modes, gravity, locks, kinematic following, write-back, interpolation, sleep.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step: mass 2, vector 10, step 0.02
    };
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2 * kStep},
        {ForceMode::Acceleration, 10.0f * kStep},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        auto* rb = Sphere("Ball", {0, 0, 0}, 0.5f, Kind::Dynamic)->GetComponent<Rigidbody>();
        rb->SetMass(2);
        rb->SetAngularDrag(0);
        rb->AddForce({10, 0, 0}, c.mode);
        Step();
        EXPECT_NEAR(rb->Velocity().x, c.expected, 1e-4) << static_cast<int>(c.mode);
        Step();
        EXPECT_NEAR(rb->Velocity().x, c.expected, 1e-4)
            << "forces last one step: " << static_cast<int>(c.mode);
        Object::DestroyImmediate(rb->gameObject());
    }
}

TEST_F(PhysicsTest, GravityDragAndLocks) {
    auto* falling =
        Sphere("Falling", {0, 0, 0}, 0.5f, Kind::Dynamic, false, 0, true)->GetComponent<Rigidbody>();
    auto* floating =
        Sphere("Floating", {5, 0, 0}, 0.5f, Kind::Dynamic, false, 0, false)->GetComponent<Rigidbody>();
    auto* locked =
        Sphere("Locked", {10, 0, 0}, 0.5f, Kind::Dynamic, false, 0, true)->GetComponent<Rigidbody>();
    locked->SetConstraints(RigidbodyConstraints::FreezePositionY);
    auto* dragged = Sphere("Dragged", {15, 0, 0}, 0.5f, Kind::Dynamic)->GetComponent<Rigidbody>();
    dragged->SetDrag(1);
    dragged->SetVelocity({10, 0, 0});
    Step(50);  // one second
    EXPECT_NEAR(falling->Velocity().y, -9.81f, 1e-3);
    EXPECT_NEAR(falling->transform()->Position().y, -0.5f * 9.81f, 0.15f);
    EXPECT_EQ(floating->transform()->Position(), Vector3(5, 0, 0));
    EXPECT_EQ(locked->transform()->Position().y, 0);
    // v /= 1 + drag * dt each step.
    EXPECT_NEAR(dragged->Velocity().x, 10 * std::pow(1 / (1 + kStep), 50.0f), 1e-2);
    falling->SetUseGravity(false);
    const Vector3 v = falling->Velocity();
    Step(5);
    EXPECT_EQ(falling->Velocity(), v);
}

TEST_F(PhysicsTest, KinematicFollowsItsTransformAndPushesDynamicBodies) {
    BoxCollider* paddle = Box("Paddle", {0, 0, 0}, {1, 2, 2}, Kind::Kinematic);
    SphereCollider* ball = Sphere("Ball", {1.2f, 0, 0}, 0.5f, Kind::Dynamic);
    for (int i = 1; i <= 10; ++i) {
        paddle->transform()->SetPosition({0.05f * static_cast<float>(i), 0, 0});
        Step();
    }
    EXPECT_EQ(paddle->transform()->Position(), Vector3(0.5f, 0, 0))
        << "nothing moves a kinematic body but its transform";
    EXPECT_NEAR(paddle->GetComponent<Rigidbody>()->Velocity().x, 0.05f / kStep, 1e-3);
    EXPECT_GT(ball->transform()->Position().x, 1.5f);
    EXPECT_GT(ball->GetComponent<Rigidbody>()->Velocity().x, 0);
}

TEST_F(PhysicsTest, AStoppedKinematicBodySleepsAndWakesWhatRestsOnItWhenItMovesAgain) {
    // Kinematic bodies left where they are (posed enemies off the screen) sleep; moving one again
    // must still carry and push what it touches, even when that fell asleep on it meanwhile.
    BoxCollider* lift = Box("Lift", {0, 0, 0}, {4, 1, 4}, Kind::Kinematic);
    auto* crate =
        Box("Crate", {0, 1, 0}, Vector3(1), Kind::Dynamic, false, 0, true)->GetComponent<Rigidbody>();
    auto* liftBody = lift->GetComponent<Rigidbody>();
    Step(200);
    ASSERT_TRUE(crate->IsSleeping());
    EXPECT_TRUE(liftBody->IsSleeping());
    for (int i = 1; i <= 25; ++i) {
        lift->transform()->SetPosition({0, 0.04f * static_cast<float>(i), 0});
        Step();
    }
    EXPECT_FALSE(crate->IsSleeping());
    EXPECT_GT(crate->transform()->Position().y, 1.8f) << "the lift carried the crate up a unit";
}

TEST_F(PhysicsTest, SwitchingKinematicAtRunTime) {
    auto* rb = Sphere("Ball", {0, 5, 0}, 0.5f, Kind::Kinematic, false, 0, true)->GetComponent<Rigidbody>();
    Step(10);
    EXPECT_EQ(rb->transform()->Position().y, 5);
    rb->SetIsKinematic(false);
    Step(10);
    EXPECT_LT(rb->transform()->Position().y, 4.9f);
    rb->SetIsKinematic(true);
    const float y = rb->transform()->Position().y;
    Step(10);
    EXPECT_EQ(rb->transform()->Position().y, y);
}

TEST_F(PhysicsTest, TeleportedDynamicBodyKeepsItsVelocity) {
    auto* rb = Sphere("Ball", {0, 0, 0}, 0.5f, Kind::Dynamic)->GetComponent<Rigidbody>();
    rb->SetVelocity({1, 0, 0});
    Step(5);
    rb->transform()->SetPosition({10, 0, 0});
    Step();
    EXPECT_NEAR(rb->transform()->Position().x, 10 + kStep, 1e-4);
    EXPECT_EQ(rb->Velocity(), Vector3(1, 0, 0));
}

TEST_F(PhysicsTest, NestedBodiesWriteBackInWorldSpace) {
    // A dynamic body under another dynamic body: each lands on its own simulated pose.
    auto* parent = Sphere("Parent", {0, 0, 0}, 0.5f, Kind::Dynamic)->GetComponent<Rigidbody>();
    auto* child = Sphere("Child", {3, 0, 0}, 0.5f, Kind::Dynamic)->GetComponent<Rigidbody>();
    child->transform()->SetParent(parent->transform());
    parent->SetVelocity({0, 1, 0});
    child->SetVelocity({0, -1, 0});
    Step(50);
    EXPECT_NEAR(parent->transform()->Position().y, 1, 1e-3);
    EXPECT_NEAR(child->transform()->Position().y, -1, 1e-3);
    EXPECT_NEAR(child->transform()->Position().x, 3, 1e-4);
}

TEST_F(PhysicsTest, InterpolatedBodyShowsAPoseBetweenSteps) {
    auto* rb = Sphere("Ball", {0, 0, 0}, 0.5f, Kind::Dynamic)->GetComponent<Rigidbody>();
    rb->SetInterpolation(RigidbodyInterpolation::Interpolate);
    rb->SetVelocity({1, 0, 0});
    Step(2);
    runtime->Tick(kStep / 2);  // no step this frame: halfway to the next one
    EXPECT_NEAR(rb->transform()->Position().x, 1.5f * kStep, 1e-5)
        << "shown between the last two simulated poses";
    EXPECT_NEAR(rb->Position().x, 2 * kStep, 1e-5) << "the simulated pose is unchanged";
    runtime->Tick(kStep / 2);
    EXPECT_NEAR(rb->Position().x, 3 * kStep, 1e-5);
}

TEST_F(PhysicsTest, RestingBodiesFallAsleepAndWakeWhenPushed) {
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, Kind::Static);
    auto* rb =
        Box("Crate", {0, 0.5f, 0}, Vector3(1), Kind::Dynamic, false, 0, true)->GetComponent<Rigidbody>();
    Step(200);
    EXPECT_TRUE(rb->IsSleeping());
    rb->AddForce({0, 500, 0}, ForceMode::Impulse);
    EXPECT_FALSE(rb->IsSleeping());
    Step();
    EXPECT_GT(rb->transform()->Position().y, 0.6f);
}

TEST_F(PhysicsTest, NestedInterpolatedBodiesAtRestFallAsleep) {
    // A ragdoll's parts are bodies under bodies, shown interpolated between steps. Putting the shown
    // poses back must not make the children look moved by game code, or they never sleep.
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, Kind::Static);
    auto* parent =
        Box("Torso", {0, 0.5f, 0}, Vector3(1), Kind::Dynamic, false, 0, true)->GetComponent<Rigidbody>();
    auto* child =
        Box("Leg", {2, 0.5f, 0}, Vector3(1), Kind::Dynamic, false, 0, true)->GetComponent<Rigidbody>();
    child->transform()->SetParent(parent->transform());
    for (Rigidbody* rb : {parent, child})
        rb->SetInterpolation(RigidbodyInterpolation::Interpolate);
    for (int i = 0; i < 400; ++i)
        runtime->Tick(kStep * 0.7f);  // frames between steps: interpolated poses go up and come down
    EXPECT_TRUE(parent->IsSleeping());
    EXPECT_TRUE(child->IsSleeping());
    EXPECT_NEAR(child->transform()->Position().x, 2, 1e-3) << "shown where it rests";
    // Game code moving the child between frames still places it, and wakes it.
    child->transform()->SetPosition({2, 3, 0});
    Step();
    EXPECT_FALSE(child->IsSleeping());
    EXPECT_GT(child->transform()->Position().y, 2.9f);
}

TEST_F(PhysicsTest, AStaticColliderMovedByGameCodeIsMetWhereItIsNow) {
    // Only awake objects have their bounds refreshed by each step; a moved static collider must still
    // catch what falls onto it at its new place.
    BoxCollider* floor = Box("Floor", {0, -20, 0}, {10, 1, 10}, Kind::Static);
    auto* ball = Sphere("Ball", {0, 3, 0}, 0.5f, Kind::Dynamic, false, 0, true)->GetComponent<Rigidbody>();
    Step(5);
    floor->transform()->SetPosition({0, -0.5f, 0});
    Step(150);
    EXPECT_NEAR(ball->transform()->Position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, FastBodyWithContinuousDetectionDoesNotTunnel) {
    for (auto mode : {CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous}) {
        BoxCollider* wall = Box("Wall", {5, 0, 0}, {0.1f, 4, 4}, Kind::Static);
        auto* rb = Sphere("Bullet", {0, 0, 0}, 0.1f, Kind::Dynamic)->GetComponent<Rigidbody>();
        rb->SetCollisionDetectionMode(mode);
        rb->SetVelocity({400, 0, 0});  // 8 units per step
        Step(3);
        if (mode == CollisionDetectionMode::Discrete) {
            EXPECT_GT(rb->transform()->Position().x, 5) << "passes through the wall between two steps";
        } else {
            EXPECT_LT(rb->transform()->Position().x, 5);
        }
        Object::DestroyImmediate(wall->gameObject());
        Object::DestroyImmediate(rb->gameObject());
    }
}

}  // namespace
}  // namespace physics_test
