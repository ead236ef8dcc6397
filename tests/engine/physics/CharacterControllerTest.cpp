// The character controller: grounding, ledges, walls, steps and slopes.
#include <ostream>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// Each test starts with the walker in the air, its feet at 0.2 above the floor, so most tests
// first press it down with a move of -1 before they look at anything else.
class Controller : public PhysicsTest {
protected:
    Controller() {
        floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, Kind::Static);  // top at y 0, edge at x 5
        GameObject* go = Object("Walker", {0, 1.2f, 0});
        cc = go->AddComponent<CharacterController>();  // radius 0.5, height 2: feet 1 below its centre
    }
    float Feet() const { return cc->transform()->Position().y - 1; }
    BoxCollider* floor = nullptr;
    CharacterController* cc = nullptr;
};

TEST_F(Controller, FallsOntoTheFloorAndIsGrounded) {
    EXPECT_FALSE(cc->IsGrounded());
    // The move is longer than the 0.2 gap under the feet, so contact has to cut it short; a move
    // under 0.2 would leave the walker in the air.
    const int flags = cc->Move({0, -1, 0});
    EXPECT_TRUE(flags & CollisionFlags::Below);
    EXPECT_TRUE(cc->IsGrounded());
    EXPECT_NEAR(Feet(), cc->SkinWidth(), 0.02f) << "stops a skin width above the floor";
    cc->Move({0, -1, 0});
    EXPECT_NEAR(Feet(), cc->SkinWidth(), 0.02f) << "does not sink";
}

TEST_F(Controller, WalkingOffALedgeIsNotGrounded) {
    cc->Move({0, -1, 0});
    ASSERT_TRUE(cc->IsGrounded());
    bool leftGround = false;
    float xWhenLeft = 0;
    // The small downward part of each move keeps the walker pressed on the floor while it goes 0.1
    // sideways, so the edge comes after about 50 moves. The cap of 100 ends the loop if it never
    // leaves the ground, and the assertion below reports that.
    for (int i = 0; i < 100 && !leftGround; ++i) {
        cc->Move({0.1f, -0.02f, 0});
        if (!cc->IsGrounded()) {
            leftGround = true;
            xWhenLeft = cc->transform()->Position().x;
        } else if (cc->transform()->Position().x < 4.5f) {
            // Height is checked only up to x 4.5, the edge at 5 less the radius of 0.5; beyond
            // that part of the capsule hangs over the edge.
            EXPECT_NEAR(Feet(), cc->SkinWidth(), 0.03f) << "walks level while on the floor";
        }
    }
    ASSERT_TRUE(leftGround);
    // The capsule's side clears the edge when its centre is at 5.5, and the upper bound of 5.7
    // leaves two moves of slack.
    EXPECT_GT(xWhenLeft, 5.0f) << "still on the floor while the capsule overlaps its edge";
    EXPECT_LT(xWhenLeft, 5.7f);
    cc->Move({1, 0, 0});  // clear of the edge
    // Read after the sideways move, so that only the drop of the next move is measured.
    const float y = cc->transform()->Position().y;
    cc->Move({0.1f, -0.5f, 0});
    EXPECT_FALSE(cc->IsGrounded());
    EXPECT_NEAR(cc->transform()->Position().y, y - 0.5f, 1e-4) << "falls freely past the edge";
}

TEST_F(Controller, WallStopsAndSlides) {
    Box("Wall", {2, 1, 0}, {1, 2, 10}, Kind::Static);  // face at x 1.5
    cc->Move({0, -1, 0});
    // The move has no downward part, so this also checks that sliding along a wall does not lose
    // the ground.
    const int flags = cc->Move({3, 0, 1});
    EXPECT_TRUE(flags & CollisionFlags::Sides);
    // The centre stops a radius and a skin width short of the face, just under x 1.
    EXPECT_NEAR(cc->transform()->Position().x, 1.5f - 0.5f - cc->SkinWidth(), 0.03f);
    EXPECT_NEAR(cc->transform()->Position().z, 1, 0.05f) << "slides along the wall";
    EXPECT_TRUE(cc->IsGrounded());
}

TEST_F(Controller, ClimbsStepsUpToStepOffset) {
    struct Case {
        float height;
        bool climbs;
    };
    // The two heights lie on either side of the controller's step offset, which keeps its default
    // here.
    for (const Case c : {Case{0.2f, true}, Case{0.5f, false}}) {
        BoxCollider* step =
            Box("Step", {2.5f, c.height / 2, 0}, {2, c.height, 4}, Kind::Static);  // from x 1.5
        // Both cases share one controller, so it goes back to its starting place before each.
        cc->transform()->SetPosition({0, 1.2f, 0});
        cc->Move({0, -1, 0});
        // Unhindered, 20 moves of 0.1 reach x 2. Climbing must cost almost none of that, while a
        // blocked walker stops at x 1, where its side meets the step's face at 1.5.
        for (int i = 0; i < 20; ++i)
            cc->Move({0.1f, -0.05f, 0});
        if (c.climbs) {
            EXPECT_GT(cc->transform()->Position().x, 1.9f) << c.height;
            EXPECT_NEAR(Feet(), c.height + cc->SkinWidth(), 0.03f) << c.height;
        } else {
            EXPECT_LT(cc->transform()->Position().x, 1.0f + 0.01f) << c.height;
            EXPECT_TRUE(cc->Flags() & CollisionFlags::Sides) << c.height;
        }
        // Removed at once, because the next step stands in the same place and the two would
        // overlap.
        Object::DestroyImmediate(step->gameObject());
    }
}

// A controller pressed onto its ground every frame (as enemies' ground probes do) must notice at once
// when that ground goes, moves or stops counting, and must keep standing when it only turns.
struct GroundChange {
    const char* what;
    // A plain function pointer, so the lambdas in the table can capture nothing and get the floor,
    // controller and world as arguments.
    void (*change)(BoxCollider* floor, CharacterController* cc, PhysicsWorld* world);
    bool grounded;
};
// googletest finds this by argument lookup and prints the case's text in its messages instead of
// raw bytes.
void PrintTo(const GroundChange& c, std::ostream* os) {
    *os << c.what;
}

class PressingDown : public Controller, public ::testing::WithParamInterface<GroundChange> {};

TEST_P(PressingDown, FollowsWhateverHappensToTheGroundUnderIt) {
    const GroundChange& c = GetParam();
    cc->Move({0, -1, 0});
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(cc->Move({0, -0.05f, 0}) & CollisionFlags::Below);
    // Taken after several presses, so the exact comparison below shows that one more press does
    // not move the walker even slightly.
    const float standing = cc->transform()->Position().y;
    c.change(floor, cc, world);
    Step();  // queries meet colliders moved by game code from the next physics step on
    // Read again after the change, because the change itself may move the walker: lifted to y 2,
    // it must end at 1.95.
    const float start = cc->transform()->Position().y;
    const int flags = cc->Move({0, -0.05f, 0});
    EXPECT_EQ((flags & CollisionFlags::Below) != 0, c.grounded);
    EXPECT_EQ(cc->IsGrounded(), c.grounded);
    if (c.grounded) {
        EXPECT_EQ(cc->transform()->Position().y, standing) << "pressed onto its ground, it stays put";
    } else {
        EXPECT_NEAR(cc->transform()->Position().y, start - 0.05f, 1e-5) << "nothing below: it drops";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ground, PressingDown,
    ::testing::Values(
        GroundChange{"nothing changes", [](BoxCollider*, CharacterController*, PhysicsWorld*) {}, true},
        GroundChange{"it turns on the spot",
                     [](BoxCollider*, CharacterController* cc, PhysicsWorld*) {
                         // A turn about the vertical axis leaves an upright capsule's shape as it
                         // was, so the contact must hold.
                         cc->transform()->SetRotation(math::Euler({0, 90, 0}));
                     },
                     true},
        GroundChange{"the floor is moved away",
                     [](BoxCollider* f, CharacterController*, PhysicsWorld*) {
                         // The floor's top is now at -2.5, far beyond the reach of a 0.05 press.
                         f->transform()->SetPosition({0, -3, 0});
                     },
                     false},
        GroundChange{"the floor is destroyed",
                     [](BoxCollider* f, CharacterController*, PhysicsWorld*) {
                         Object::DestroyImmediate(f->gameObject());
                     },
                     false},
        GroundChange{"the floor's collider is switched off",
                     [](BoxCollider* f, CharacterController*, PhysicsWorld*) { f->SetEnabled(false); },
                     false},
        GroundChange{"the floor's layer stops meeting the controller's",
                     [](BoxCollider* f, CharacterController*, PhysicsWorld* w) {
                         // The floor leaves layer 0 first; only then does ignoring the pair 0 and
                         // 3 separate it from the controller.
                         f->gameObject()->SetLayer(3);
                         w->IgnoreLayerCollision(0, 3, true);
                     },
                     false},
        GroundChange{"the controller is lifted off it",
                     [](BoxCollider*, CharacterController* cc, PhysicsWorld*) {
                         cc->transform()->SetPosition({0, 2, 0});
                     },
                     false}));

TEST_F(Controller, CeilingReportsAbove) {
    Box("Ceiling", {0, 3, 0}, {4, 1, 4}, Kind::Static);  // underside at y 2.5
    cc->Move({0, -1, 0});
    const int flags = cc->Move({0, 3, 0});
    EXPECT_TRUE(flags & CollisionFlags::Above);
    // Adding 1, half the height, gives the top of the capsule, which would pass y 2.5 if the whole
    // move were made.
    EXPECT_NEAR(cc->transform()->Position().y + 1, 2.5f - cc->SkinWidth(), 0.03f);
}

TEST_F(Controller, IgnoresTriggersAndItsOwnChildren) {
    Box("Zone", {1.5f, 1, 0}, {1, 2, 4}, Kind::Static, true);
    GameObject* part = Object("Arm", {0.9f, 1.2f, 0});
    // The arm spans x 0.7 to 1.1, just ahead of the capsule's side at 0.5, so a controller that
    // counted its own children would stop almost at once.
    part->transform()->SetParent(cc->transform());
    AddBody(part, Kind::Kinematic);
    part->AddComponent<BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
    cc->Move({0, -1, 0});
    cc->Move({3, 0, 0});
    // The tolerance is tight because touching the zone or the arm would shorten the move.
    EXPECT_NEAR(cc->transform()->Position().x, 3, 1e-4);
}

TEST_F(Controller, DisabledDoesNotMove) {
    cc->SetEnabled(false);
    EXPECT_EQ(cc->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(cc->transform()->Position(), Vector3(0, 1.2f, 0));
    cc->SetEnabled(true);
    cc->Move({0, -1, 0});
    EXPECT_TRUE(cc->IsGrounded());
}

TEST_F(Controller, DynamicBodiesBumpIntoIt) {
    cc->Move({0, -1, 0});
    SphereCollider* ball = Sphere("Ball", {-3, 1, 0}, 0.3f, Kind::Dynamic);
    ball->GetComponent<Rigidbody>()->SetVelocity({6, 0, 0});
    // 40 steps are 0.8 s, in which a ball at speed 6 covers 4.8 and would end at x 1.8 if nothing
    // stood in its way.
    Step(40);
    EXPECT_LT(ball->transform()->Position().x, -0.5f + 0.01f) << "the capsule is solid for bodies";
}

}  // namespace
}  // namespace physics_test
