// A field written through the reflection table while the game runs (the inspector's way) must change
// what the simulation does, and a value the type's checks refuse must leave the old one at work.
#include <functional>
#include <string>

#include "PhysicsFixture.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Reflection.h"

namespace physics_test {
namespace {

class ReflectedWrites : public PhysicsTest {
protected:
    ReflectedWrites() { RegisterEngineTypes(TypeRegistry::Instance()); }

    // A body hanging from a fixed point two metres above it on a stiff, well damped spring (the air's
    // drag calms its swing too).
    SpringJoint* Hang() {
        SphereCollider* ball = Sphere("Ball", {0, -2, 0}, 0.25f, Kind::Dynamic, false, 0, true);
        ball->GetComponent<Rigidbody>()->SetDrag(3);
        auto* spring = ball->gameObject()->AddComponent<SpringJoint>();
        spring->SetConnectedAnchor({0, 0, 0});
        spring->SetSpring(200);
        spring->SetDamper(20);
        spring->SetMaxDistance(2);
        return spring;
    }
    // A ball dropped onto a one-metre box whose top is at y = 0.5.
    BoxCollider* Floor() {
        BoxCollider* floor = Box("Floor", {0, 0, 0}, Vector3(1), Kind::Static);
        Sphere("Ball", {0, 1.5f, 0}, 0.25f, Kind::Dynamic, false, 0, true);
        return floor;
    }
    Vector3 BallAt() { return GameObject::Find("Ball")->transform()->Position(); }
};

TEST_F(ReflectedWrites, ReachTheSimulation) {
    struct Case {
        const char* what;
        std::function<void()> build;   // the world, run for a second before the write
        std::function<bool()> write;   // the write through the table
        bool accepted;                 // whether the type's checks let it in
        std::function<void()> expect;  // what a second more of simulation shows
    };
    Rigidbody* pushed = nullptr;
    float hung = 0;  // the ball's height when the write is made
    BoxCollider* floor = nullptr;
    SpringJoint* spring = nullptr;
    const std::vector<Case> cases = {
        {"a heavier body gets less speed from the same push",
         [&] {
             pushed = Sphere("Ball", {0, 0, 0}, 0.25f, Kind::Dynamic)->GetComponent<Rigidbody>();
         },
         [&] { return WriteField(*pushed, "mass", 4.0f); }, true,
         [&] {
             Step();  // the body is rebuilt at the step
             pushed->SetVelocity({0, 0, 0});
             pushed->AddForce({10, 0, 0}, ForceMode::Impulse);
             Step();
             EXPECT_NEAR(pushed->Velocity().x, 2.5f, 0.01f) << "an impulse of 10 on 4 kg";
         }},
        {"a taller box holds the ball higher",
         [&] {
             floor = Box("Floor", {0, 0, 0}, Vector3(1), Kind::Static);
             Sphere("Ball", {0, 30, 0}, 0.25f, Kind::Dynamic, false, 0, true);  // still falling
         },
         [&] { return WriteField(*floor, "size", Vector3(1, 3, 1)); }, true,
         [&] {
             Step(100);
             EXPECT_NEAR(BallAt().y, 1.75f, 0.05f) << "on top of a box 3 m tall";
         }},
        {"a softer spring lets the body hang lower", [&] { spring = Hang(); },
         [&] { return WriteField(*spring, "spring", 50.0f); }, true,
         [&] {
             Step(150);
             EXPECT_LT(BallAt().y, hung - 0.1f) << "stretched about four times as far";
         }},
        {"a negative spring is refused and the old one holds", [&] { spring = Hang(); },
         [&] { return WriteField(*spring, "spring", -3.0f); }, false,
         [&] {
             Step(150);
             EXPECT_FLOAT_EQ(spring->Spring(), 200);
             EXPECT_NEAR(BallAt().y, hung, 0.005f) << "where it hung before";
         }},
        {"a moved connected anchor carries the hanging body along", [&] { spring = Hang(); },
         [&] { return WriteField(*spring, "connectedAnchor", Vector3(1, 0, 0)); }, true,
         [&] {
             Step(250);
             EXPECT_NEAR(BallAt().x, 1, 0.05f) << "under the new anchor";
         }},
        {"a ball moved to a layer the floor's does not meet falls through",
         [&] {
             floor = Floor();
             world->IgnoreLayerCollision(0, 5, true);
         },
         [&] { return WriteField(*GameObject::Find("Ball"), "layer", 5); }, true,
         [&] {
             Step(50);
             EXPECT_LT(BallAt().y, -1) << "nothing holds it";
         }},
        {"a layer outside 0..31 is refused", [&] { floor = Floor(); },
         [&] { return WriteField(*GameObject::Find("Ball"), "layer", 40); }, false,
         [&] {
             EXPECT_EQ(GameObject::Find("Ball")->Layer(), 0);
             Step(50);
             EXPECT_NEAR(BallAt().y, 0.75f, 0.05f) << "still held by the box";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runtime.reset();
        runtime = std::make_unique<Runtime>();
        runtime->CreateScene("reflected writes");
        runtime->GetTime().fixedDeltaTime = kStep;
        world = &runtime->AddSubsystem<PhysicsWorld>(PhysicsSettings{});
        c.build();
        Step(100);
        hung = BallAt().y;
        LogCapture log;
        EXPECT_EQ(c.write(), c.accepted);
        EXPECT_EQ(log.Count(LogLevel::Error) == 0, c.accepted) << "a refused write says so";
        c.expect();
    }
}

TEST_F(ReflectedWrites, AMissingOrMistypedFieldIsReported) {
    auto* rb = Sphere("Ball", {0, 0, 0}, 0.25f, Kind::Dynamic)->GetComponent<Rigidbody>();
    LogCapture log;
    EXPECT_FALSE(WriteField(*rb, "weight", 4.0f));
    EXPECT_FALSE(WriteField(*rb, "mass", 4));
    EXPECT_FLOAT_EQ(rb->Mass(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace
}  // namespace physics_test
