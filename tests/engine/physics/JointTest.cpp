// Spring joints (range, pull, push, connected body removed or destroyed) and the ragdoll joints.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// A kinematic anchor at the origin carrying the spring; a free limb on the x axis as connected body.
class Spring : public PhysicsTest {
protected:
    // Builds the pair with the limb at limbX, so that this is also the starting distance. A test
    // may call it again, but must destroy the first anchor and limb itself, as the members are
    // simply overwritten.
    void Build(float limbX, float minDistance, float maxDistance) {
        anchor = Object("Anchor", {0, 0, 0});
        AddBody(anchor, Kind::Kinematic);
        limb = Sphere("Limb", {limbX, 0, 0}, 0.2f, Kind::Dynamic)->GetComponent<Rigidbody>();
        spring = anchor->AddComponent<SpringJoint>();
        // Switched off so that the connected anchor stays as set below, at the limb's centre, and
        // distances run from centre to centre.
        spring->SetAutoConfigureConnectedAnchor(false);
        spring->SetSpring(200);
        spring->SetDamper(5);
        spring->SetMinDistance(minDistance);
        spring->SetMaxDistance(maxDistance);
        spring->SetConnectedBody(limb);
        spring->SetConnectedAnchor({0, 0, 0});
    }
    float LimbX() const { return limb->transform()->Position().x; }

    GameObject* anchor = nullptr;
    Rigidbody* limb = nullptr;
    SpringJoint* spring = nullptr;
};

TEST_F(Spring, NoForceInsideTheRange) {
    Build(1.5f, 1, 2);
    Step(20);
    // Compared exactly, because without any force the limb must not move by even a rounding error.
    EXPECT_EQ(LimbX(), 1.5f);
    EXPECT_EQ(limb->Velocity(), Vector3(0));
    EXPECT_NEAR(spring->CurrentDistance(), 1.5f, 1e-5);
    // Acting means that the joint is in place, not that it is pulling at this moment.
    EXPECT_TRUE(spring->IsActing());
}

TEST_F(Spring, PullsBeyondMaxDistanceUntilBackAtIt) {
    Build(4, 1, 2);
    Step();
    EXPECT_LT(limb->Velocity().x, 0) << "pulled toward the anchor";
    int steps = 1;
    // Runs until the spring has brought the limb back to 2; the cap ends the loop if it never
    // does, and the check below then fails.
    while (spring->CurrentDistance() > 2 && steps++ < 100)
        Step();
    EXPECT_LE(spring->CurrentDistance(), 2);
    EXPECT_EQ(anchor->transform()->Position(), Vector3(0)) << "a kinematic own body feels nothing";
}

TEST_F(Spring, PushesUnderMinDistance) {
    Build(0.5f, 1, 2);
    Step();
    EXPECT_GT(limb->Velocity().x, 0) << "pushed away from the anchor";
    int steps = 1;
    while (spring->CurrentDistance() < 1 && steps++ < 100)
        Step();
    EXPECT_GE(spring->CurrentDistance(), 1);
}

TEST_F(Spring, PullGrowsWithTheStretch) {
    Build(3, 0, 2);  // stretched by 1
    Step();
    // Starting from rest, the speed after one step is in proportion to the pull, so it can stand
    // for the force.
    const float once = limb->Velocity().x;
    // Both objects go at once, so the second pair is built at the origin with nothing left of the
    // first.
    Object::DestroyImmediate(anchor);
    Object::DestroyImmediate(limb->gameObject());
    Build(4, 0, 2);  // stretched by 2
    Step();
    EXPECT_NEAR(limb->Velocity().x / once, 2, 1e-3);
}

TEST_F(Spring, ZeroRangePullsAllTheWayIn) {
    // With both distances at 0 there is no slack, so the spring pulls wherever the limb is; 400
    // steps give the damper time to settle it.
    Build(3, 0, 0);
    Step(400);
    EXPECT_NEAR(LimbX(), 0, 0.05f);
}

TEST_F(Spring, ConnectedBodyRemovedExertsNothing) {
    Build(4, 0, 1);
    Step(3);
    spring->SetConnectedBody(nullptr);
    Step();
    // Read one step after the release, then compared exactly: any force still acting over the next
    // ten steps would change it.
    const Vector3 v = limb->Velocity();
    ASSERT_LT(v.x, 0);
    Step(10);
    EXPECT_EQ(limb->Velocity(), v) << "the limb drifts on; nothing pulls it";
    EXPECT_EQ(anchor->transform()->Position(), Vector3(0));
    // Tied again: the pull comes back.
    spring->SetConnectedBody(limb);
    const float before = limb->Velocity().x;
    Step();
    EXPECT_NE(limb->Velocity().x, before);
}

TEST_F(Spring, MovingTheKinematicAnchorDragsTheLimb) {
    Build(1, 0, 1);
    Step(5);
    // The limb starts exactly at max distance, which still counts as inside the range.
    EXPECT_EQ(limb->Velocity(), Vector3(0));
    for (int i = 0; i < 100; ++i) {
        anchor->transform()->SetPosition({-0.05f * static_cast<float>(i + 1), 0, 0});
        Step();
    }
    EXPECT_LT(LimbX(), -2) << "the limb followed the anchor to x -5, hanging at most ~1 behind";
}

TEST_F(Spring, AJointRebuiltRightAfterTheAnchorMovedActsFromWhereTheAnchorIs) {
    Build(1, 0, 1);
    Step(5);
    // Move the kinematic anchor and rebuild the joint before any step has carried the move to the
    // solver: the spring must measure from the anchor's new place, not the old one.
    anchor->transform()->SetPosition({-6, 0, 0});
    // Clearing and setting the body again makes the joint anew. The limb is then 7 from the moved
    // anchor, 6 more than the spring allows.
    spring->SetConnectedBody(nullptr);
    spring->SetConnectedBody(limb);
    Step(150);
    const float distance = glm::length(limb->transform()->Position() - anchor->transform()->Position());
    EXPECT_LT(distance, 1.5f) << "the limb hangs within about max distance of the moved anchor";
}

TEST_F(Spring, DestroyedConnectedBodyEndsTheJoint) {
    Build(4, 0, 1);
    Step();
    EXPECT_TRUE(spring->IsActing());
    Object::Destroy(limb->gameObject());
    Step(2);
    // The limb was destroyed from outside, so the joint has to notice by itself and let go of its
    // pointer.
    EXPECT_FALSE(spring->IsActing());
    EXPECT_EQ(spring->ConnectedBody(), nullptr);
}

TEST_F(PhysicsTest, SpringWithoutConnectedBodyHoldsADynamicBodyToAWorldPoint) {
    auto* ball = Sphere("Ball", {0, 0, 0}, 0.2f, Kind::Dynamic, false, 0, true)->GetComponent<Rigidbody>();
    auto* spring = ball->gameObject()->AddComponent<SpringJoint>();
    spring->SetSpring(500);
    spring->SetDamper(10);
    spring->SetConnectedAnchor({0, 3, 0});  // a world point
    Step(300);
    // With a mass of 1 the weight is 9.81, and a spring of 500 stretches by 9.81 / 500, about
    // 0.02, so the ball hangs near y 2.98.
    EXPECT_NEAR(ball->transform()->Position().y, 3 - 9.81f * 1 / 500, 0.05f)
        << "hangs where the spring balances gravity";
}

// A kinematic pivot and a dynamic arm below it.
TEST_F(PhysicsTest, HingeLimitStopsTheSwing) {
    struct Case {
        bool limited;
        float maxAngle;  // expected bound on the swing, degrees
    };
    // The second case is the control: without limits the same arm must swing much further, which
    // shows that the limit is what stops the first.
    for (const Case c : {Case{true, 30}, Case{false, 180}}) {
        GameObject* pivot = Object("Pivot", {0, 5, 0});
        AddBody(pivot, Kind::Kinematic);
        BoxCollider* arm = Box("Arm", {1, 5, 0}, {2, 0.2f, 0.2f}, Kind::Dynamic, false, 0, true);
        auto* hinge = arm->gameObject()->AddComponent<HingeJoint>();
        // The arm is 2 long with its centre at x 1, so its local -1 end lies on the pivot.
        hinge->SetAnchor({-1, 0, 0});
        hinge->SetAxis({0, 0, 1});
        hinge->SetConnectedBody(pivot->GetComponent<Rigidbody>());
        hinge->SetUseLimits(c.limited);
        // Set in both cases, so the only difference between them is whether limits are used.
        hinge->SetLimits({-30, 30});
        float lowest = 0;
        for (int i = 0; i < 100; ++i) {
            Step();
            // The far end of the arm, 2 away from the pivot.
            const Vector3 tip = arm->transform()->TransformPoint({1, 0, 0});
            lowest = std::min(lowest, tip.y - 5);
            EXPECT_NEAR(glm::length(hinge->WorldAnchor() - Vector3(0, 5, 0)), 0, 0.05f);
        }
        // The tip's drop over the arm's length is the sine of the swing: a drop of 1 gives 30
        // degrees. The clamp keeps asin in its domain when the joint gives a little and the drop
        // passes 2.
        const float angle = std::asin(std::clamp(-lowest / 2, -1.0f, 1.0f)) * math::Rad2Deg;
        if (c.limited) {
            EXPECT_NEAR(angle, 30, 3);
        } else {
            // A free arm swings down through the vertical at 90 degrees; 80 allows for steps that
            // miss the lowest point.
            EXPECT_GT(angle, 80);
        }
        Object::DestroyImmediate(pivot);
        Object::DestroyImmediate(arm->gameObject());
    }
}

TEST_F(PhysicsTest, CharacterJointKeepsTheChildWithinItsCone) {
    GameObject* pivot = Object("Pivot", {0, 5, 0});
    AddBody(pivot, Kind::Kinematic);
    CapsuleCollider* limb = nullptr;
    {
        GameObject* go = Object("Limb", {1, 5, 0});
        AddBody(go, Kind::Dynamic, true);
        limb = go->AddComponent<CapsuleCollider>();
        // Lays the capsule along x, so its ends are at local -1 and 1 and the anchor below sits at
        // the pivot's end.
        limb->SetDirection(0);
        limb->SetRadius(0.1f);
        limb->SetHeight(2);
    }
    auto* joint = limb->gameObject()->AddComponent<CharacterJoint>();
    joint->SetAnchor({-1, 0, 0});
    joint->SetAxis({1, 0, 0});
    joint->SetSwingAxis({0, 1, 0});
    joint->SetSwingLimits(20, 20);
    joint->SetTwistLimits(-10, 10);
    joint->SetConnectedBody(pivot->GetComponent<Rigidbody>());
    float maxDrop = 0;
    for (int i = 0; i < 150; ++i) {
        Step();
        // Keeps the deepest point of the far end, since the limb may swing back up before the loop
        // ends. A swing of 20 degrees is a drop of about 0.68.
        maxDrop = std::max(maxDrop, 5 - limb->transform()->TransformPoint({1, 0, 0}).y);
    }
    const float angle = std::asin(std::min(1.0f, maxDrop / 2)) * math::Rad2Deg;
    EXPECT_NEAR(angle, 20, 4);
    EXPECT_NEAR(glm::length(joint->WorldAnchor() - Vector3(0, 5, 0)), 0, 0.05f);
}

TEST_F(PhysicsTest, JointWithoutBodyIsReported) {
    // Made before the joint, so an error logged at any point from then on is caught.
    LogCapture log;
    GameObject* go = Object("Loose", {0, 0, 0});
    go->AddComponent<HingeJoint>();
    Step(3);
    EXPECT_TRUE(log.Contains("HingeJoint on 'Loose' needs a Rigidbody", LogLevel::Error));
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "reported once";
}

TEST_F(PhysicsTest, DestroyingEitherSideOfAHingeRemovesIt) {
    // The hinge sits on the arm, so the first round destroys the joint's own object and the second
    // the body it is connected to.
    for (bool destroyOwn : {true, false}) {
        GameObject* pivot = Object("Pivot", {0, 5, 0});
        AddBody(pivot, Kind::Kinematic);
        BoxCollider* arm = Box("Arm", {1, 5, 0}, {2, 0.2f, 0.2f}, Kind::Dynamic, false, 0, true);
        auto* hinge = arm->gameObject()->AddComponent<HingeJoint>();
        hinge->SetAnchor({-1, 0, 0});
        hinge->SetConnectedBody(pivot->GetComponent<Rigidbody>());
        Step(2);
        ASSERT_TRUE(hinge->IsActing());
        Object::Destroy(destroyOwn ? arm->gameObject() : pivot);
        Step(40);  // no crash stepping a constraint on a removed body
        // The hinge can be asked only when the pivot was destroyed; in the other round it went
        // with the arm.
        if (!destroyOwn) {
            EXPECT_FALSE(hinge->IsActing());
            // 40 steps are 0.8 s, in which a free fall covers about 3.1, from y 5 to below 2.
            EXPECT_LT(arm->transform()->Position().y, 3) << "the arm falls free";
            Object::DestroyImmediate(arm->gameObject());
        } else {
            Object::DestroyImmediate(pivot);
        }
    }
}

}  // namespace
}  // namespace physics_test
