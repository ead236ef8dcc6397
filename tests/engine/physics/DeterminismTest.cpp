// The same scene stepped 1,000 times twice gives bit-identical transforms.
#include <cstring>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

struct Pose {
    Vector3 p;
    Quaternion q;
};

// A pile of mixed shapes and a hinged chain on a floor, with contacts, joints and a trigger.
std::vector<Pose> RunScene(int steps) {
    // Each run builds its own runtime, so nothing is carried over from the run before.
    Runtime runtime;
    runtime.CreateScene("determinism");
    // Equal to the time passed to Tick below, so that one tick makes one physics step.
    runtime.GetTime().fixedDeltaTime = 0.02f;
    runtime.AddSubsystem<PhysicsWorld>();
    std::vector<Transform*> bodies;
    auto add = [&](const char* name, const Vector3& at, int shape) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        // The tilt is worked out from the position, which varies the pieces without random
        // numbers.
        go->transform()->SetEulerAngles({at.x * 7, at.y * 11, at.z * 13});
        go->AddComponent<Rigidbody>()->SetMass(1 + 0.25f * static_cast<float>(shape));
        if (shape == 0) go->AddComponent<BoxCollider>()->SetSize({0.8f, 0.5f, 0.6f});
        if (shape == 1) go->AddComponent<SphereCollider>()->SetRadius(0.35f);
        if (shape == 2) go->AddComponent<CapsuleCollider>()->SetHeight(1.2f);
        // Only the pieces and links are recorded; the floor and the zone have no body and stay
        // put.
        bodies.push_back(go->transform());
        return go;
    };
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    GameObject* zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
    // Shape and column follow i % 3 and depth follows i % 2, while each piece starts 0.6 higher
    // than the last, from y 1 up to 14.8.
    for (int i = 0; i < 24; ++i)
        add("Piece",
            {static_cast<float>(i % 3) * 0.7f - 0.7f, 1 + static_cast<float>(i) * 0.6f,
             static_cast<float>(i % 2) * 0.3f},
            i % 3);
    GameObject* previous = nullptr;
    for (int i = 0; i < 5; ++i) {
        GameObject* link = add("Link", {4 + static_cast<float>(i), 5, 0}, 0);
        // The first link has nothing to hang from, so the chain as a whole falls.
        if (previous) {
            auto* hinge = link->AddComponent<HingeJoint>();
            hinge->SetAnchor({-0.5f, 0, 0});
            hinge->SetAxis({0, 0, 1});
            hinge->SetConnectedBody(previous->GetComponent<Rigidbody>());
        }
        previous = link;
    }
    for (int i = 0; i < steps; ++i)
        runtime.Tick(0.02f);
    std::vector<Pose> poses;
    for (Transform* t : bodies)
        poses.push_back({t->Position(), t->Rotation()});
    return poses;
}

TEST(PhysicsDeterminism, SameSceneTwiceIsBitIdentical) {
    const std::vector<Pose> first = RunScene(1000);
    const std::vector<Pose> second = RunScene(1000);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        // Compares bytes, not values: 0 and -0 compare equal as numbers but would fail here.
        EXPECT_EQ(std::memcmp(&first[i].p, &second[i].p, sizeof(Vector3)), 0) << "body " << i;
        EXPECT_EQ(std::memcmp(&first[i].q, &second[i].q, sizeof(Quaternion)), 0) << "body " << i;
    }
    // The scene did something: the pile fell and spread.
    float lowest = 1e9f;
    // Two runs in which nothing moved would match as well. No piece starts below y 1, so a lowest
    // height under 0.6 proves that the pile fell.
    for (const Pose& p : first)
        lowest = std::min(lowest, p.p.y);
    EXPECT_LT(lowest, 0.6f);
}

}  // namespace
}  // namespace physics_test
