// The web line and its tip: arrival steps of a shot, the spring-back chasing a falling limb, the
// tip's moves with and without a mesh, and what destroying the rope takes with it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "game/Lines/Drawer.h"
#include "game/Lines/RopeEnd.h"
#include "game/Lines/SimpleRope.h"
#include "game/Move/LimbConnection.h"

using namespace engine;
using game::LimbConnection;
using game::RopeEnd;
using game::SimpleRope;

namespace {

// Used both as the fixed physics step and as the tick length, so one Step() stands for one move of
// a rope routine; the move counts below depend on the two being equal.
constexpr float kStep = 0.02f;

// Runs a rope routine as a game component would, and says when it ended.
class RopeHost : public Component {
public:
    // The routine runs up to its first wait inside this call, so a test can see the first move
    // before any Step().
    RoutineHandle Run(Routine r) { return StartCoroutine(std::move(r)); }
};

// Builds one limb, one rope and one tip for each test. The pointers are plain views of objects in
// the runtime's scene, so no test deletes them; removal goes through Object::Destroy.
class RopeTest : public ::testing::Test {
protected:
    RopeTest() {
        rt.CreateScene("rope test");
        rt.GetTime().fixedDeltaTime = kStep;
        rt.AddSubsystem<PhysicsWorld>();
        // A limb body held still (kinematic) unless a test moves it, and its connection.
        limbGo = GameObject::Create("Limb");
        limbBody = limbGo->AddComponent<Rigidbody>();
        limbBody->SetIsKinematic(true);
        GameObject* connection = GameObject::Create("Connection");
        connection->AddComponent<Rigidbody>()->SetIsKinematic(true);
        connection->AddComponent<SpringJoint>()->SetConnectedBody(limbBody);
        limb = connection->AddComponent<LimbConnection>();

        GameObject* ropeGo = GameObject::Create("Rope");
        ropeGo->AddComponent<LineRenderer>();
        ropeGo->AddComponent<game::Drawer>();
        rope = ropeGo->AddComponent<SimpleRope>();
        host = ropeGo->AddComponent<RopeHost>();
        GameObject* tipGo = GameObject::Create("Tip");
        tipMesh = tipGo->AddComponent<MeshRenderer>();
        tip = tipGo->AddComponent<RopeEnd>();
        // Joins the tip to the rope, which then moves it during shots, hides it after a release
        // and destroys it along with itself.
        rope->Init(tip);
        line = ropeGo->GetComponent<LineRenderer>();
    }
    void Step() { rt.Tick(kStep); }
    // Writes the same point to the transform and the body, so neither is left holding the old
    // place when the rope next reads the limb.
    void MoveLimb(const Vector3& p) {
        limbGo->transform()->SetPosition(p);
        limbBody->MovePosition(p);
    }

    // Declared first, so it exists before the constructor body creates objects in it.
    Runtime rt;
    GameObject* limbGo = nullptr;
    Rigidbody* limbBody = nullptr;
    LimbConnection* limb = nullptr;
    SimpleRope* rope = nullptr;
    RopeHost* host = nullptr;
    RopeEnd* tip = nullptr;
    MeshRenderer* tipMesh = nullptr;
    LineRenderer* line = nullptr;
};

// With 10 units to cover at 1 unit per move, the first move happens inside Run and nine more in
// Step(), which makes ten. The line is last drawn at x = 9, and the routine needs one further step
// to finish.
TEST_F(RopeTest, ShotArrivesOnItsTenthMoveAndEndsOneStepLater) {
    Step();
    const Vector3 target{10, 0, 0};
    // Hidden beforehand so that the later check proves Shoot itself turned the mesh on.
    tipMesh->SetEnabled(false);
    RoutineHandle shot = host->Run(rope->Shoot(limb, target, 1.0f));
    // The first move is made as the shot starts.
    EXPECT_EQ(tip->Position(), Vector3(1, 0, 0));
    EXPECT_TRUE(tipMesh->Enabled()) << "the tip is shown";
    ASSERT_EQ(line->PositionCount(), 2);
    EXPECT_EQ(line->GetPosition(0), Vector3(0)) << "the line starts at the limb";
    EXPECT_EQ(line->GetPosition(1), Vector3(1, 0, 0));
    int moves = 1;
    // Exact comparison works because the last move lands on the target itself. The cap of 50 turns
    // a shot that never arrives into a failed count instead of an endless loop.
    while (tip->Position() != target && moves < 50) {
        Step();
        ++moves;
    }
    EXPECT_EQ(moves, 10);
    EXPECT_EQ(line->GetPosition(1), Vector3(9, 0, 0)) << "not redrawn in the arrival step";
    EXPECT_TRUE(shot.IsRunning());
    Step();
    EXPECT_FALSE(shot.IsRunning()) << "ends one physics step after arriving";
}

// Zero distance is the shortest shot: the tip is in place before any step, yet the routine still
// waits its one closing step.
TEST_F(RopeTest, ShotAtTheLimbItselfArrivesAtOnce) {
    MoveLimb({2, 3, 0});
    Step();
    RoutineHandle shot = host->Run(rope->Shoot(limb, {2, 3, 0}, 0.5f));
    EXPECT_EQ(tip->Position(), Vector3(2, 3, 0));
    EXPECT_TRUE(shot.IsRunning());
    Step();
    EXPECT_FALSE(shot.IsRunning());
}

TEST_F(RopeTest, TipMovesByAtMostTheSpeedAndReportsArrivalWithOrWithoutAMesh) {
    struct Case {
        Vector3 from, to;
        float speed;
        Vector3 after;
        bool arrived;
    };
    // The point (3, 4, 0) is 5 units away, so speed 1 covers a fifth of the way, giving (0.6, 0.8,
    // 0). In the last row 1e-5 remains after the move, so an arrival tolerance of that size or
    // looser would fail it.
    const Case cases[] = {
        {{0, 0, 0}, {3, 4, 0}, 1, {0.6f, 0.8f, 0}, false},
        {{0, 0, 0}, {3, 4, 0}, 5, {3, 4, 0}, true},               // exactly one step away
        {{0, 0, 0}, {3, 4, 0}, 50, {3, 4, 0}, true},              // closer than a step: lands on the point
        {{1, 1, 1}, {1, 1, 1}, 0, {1, 1, 1}, true},               // already there, even at speed 0
        {{0, 0, 0}, {0, 0, 2e-5f}, 1e-5f, {0, 0, 1e-5f}, false},  // still 1e-5 away: not there yet
    };
    GameObject* bare = GameObject::Create("Bare tip");
    RopeEnd* noMesh = bare->AddComponent<RopeEnd>();
    // Both tips go through the same table, so having a mesh cannot change movement or the arrival
    // result.
    for (RopeEnd* end : {tip, noMesh}) {
        for (const Case& c : cases) {
            end->SetPosition(c.from);
            EXPECT_EQ(end->MoveAtPoint(c.to, c.speed), c.arrived) << c.to.x << " at " << c.speed;
            // The tolerance stays ten times below the 1e-5 move of the last row, so a tip that
            // failed to move there would still be caught.
            EXPECT_NEAR(glm::distance(end->Position(), c.after), 0, 1e-6f);
        }
        end->SetActive(false);  // nothing to hide on the bare tip; must not fail
    }
    EXPECT_FALSE(tipMesh->Enabled());
}

TEST_F(RopeTest, TipLeavesItsParentWhenCreated) {
    GameObject* parent = GameObject::Create("Hero");
    parent->transform()->SetPosition({5, 5, 0});
    GameObject* child = GameObject::Create("Tip child");
    // Passing false keeps the child's local offset of zero, which puts it at the parent's (5, 5,
    // 0). Leaving the parent must keep that world position; keeping the local one would drop the
    // child to the origin.
    child->transform()->SetParent(parent->transform(), false);
    child->AddComponent<RopeEnd>();
    EXPECT_EQ(child->transform()->Parent(), nullptr);
    EXPECT_EQ(child->transform()->Position(), Vector3(5, 5, 0)) << "stays where it was";
}

TEST_F(RopeTest, ReleaseUntiesAtOnceAndChasesAFallingLimbUntilItSlows) {
    // Tied first, so the IsTied check after the release starts shows a real change.
    limb->SetState(true);
    Step();
    tip->SetPosition({0, 10, 0});
    RoutineHandle release = host->Run(rope->Disconnect(limb, 1.0f));
    EXPECT_FALSE(limb->IsTied()) << "untied before the tip moves";
    // The limb falls 2 units per step, faster than the tip's 1.
    float y = 0;
    // The gap opens at 10 and widens by about 1 each step, to roughly 20, because the limb covers
    // 2 units while the tip covers 1. The release must keep running all that time, aiming at where
    // the limb is now and not where it was let go.
    for (int i = 0; i < 10; ++i) {
        y -= 2;
        MoveLimb({0, y, 0});
        Step();
        ASSERT_TRUE(release.IsRunning()) << "step " << i;
        ASSERT_EQ(line->PositionCount(), 2) << "the line stays while the tip chases";
        EXPECT_NEAR(line->GetPosition(0).y, y, 1e-4f);
    }
    const float gap = glm::distance(tip->Position(), limb->Position());
    EXPECT_GT(gap, 10.0f) << "never caught up";
    int steps = 0;
    // When the routine ends, the left side stops the test before the increment, so steps equals
    // the number of Step() calls made. The limit of 100 is well above the gap of about 20.
    while (release.IsRunning() && steps++ < 100)
        Step();
    EXPECT_FALSE(release.IsRunning());
    EXPECT_NEAR(steps, static_cast<int>(std::ceil(gap)), 1) << "one unit per step once the limb stops";
    EXPECT_EQ(line->PositionCount(), 0) << "line cleared";
    EXPECT_FALSE(tipMesh->Enabled()) << "tip hidden";
    EXPECT_EQ(tip->Position(), limb->Position());
}

// Drives the rope by hand, with no routine or limb. Stored points and drawn line are separate
// states: Connect and Move update the line, this Disconnect overload empties only the points, and
// Clear is what empties the line.
TEST_F(RopeTest, LinePointsFollowConnectMoveAndDisconnect) {
    rope->Connect({0, 0, 0}, {1, 2, 3});
    EXPECT_EQ(rope->Points(), (std::vector<Vector3>{{0, 0, 0}, {1, 2, 3}}));
    EXPECT_EQ(line->Positions(), rope->Points());
    rope->Move({4, 4, 4}, {5, 5, 5});
    EXPECT_EQ(line->Positions(), (std::vector<Vector3>{{4, 4, 4}, {5, 5, 5}}));
    rope->Disconnect(Vector3(0), Vector3(0));
    EXPECT_TRUE(rope->Points().empty());
    EXPECT_EQ(line->PositionCount(), 2) << "forgetting the points does not redraw";
    rope->Clear();
    EXPECT_EQ(line->PositionCount(), 0);
}

TEST_F(RopeTest, DestroyingTheRopeTakesItsTipUnlessTheTipWentFirst) {
    // A Ref can still be asked about its object after destruction, which the raw tip pointer
    // cannot, so the checks go through it.
    const Ref<RopeEnd> tipRef(tip);
    Object::Destroy(rope->gameObject());
    Step();
    EXPECT_FALSE(tipRef);
    EXPECT_TRUE(tipRef.IsDestroyed());

    // The second half reverses the order: the tip goes first, the rope must survive that, and its
    // own destruction must then cope with a tip that no longer exists.
    GameObject* other = GameObject::Create("Other rope");
    auto* second = other->AddComponent<SimpleRope>();
    GameObject* otherTip = GameObject::Create("Other tip");
    RopeEnd* end = otherTip->AddComponent<RopeEnd>();
    second->Init(end);
    const Ref<SimpleRope> secondRef(second);
    Object::Destroy(otherTip);
    Step();
    EXPECT_TRUE(IsAlive(second));
    Object::Destroy(other);
    Step();  // must not reach through the gone tip
    EXPECT_TRUE(secondRef.IsDestroyed());
}

// Init is never called here, so the flight has to be tracked without a tip, and Position() must
// still give the landing point. Three units at speed 1 take three moves, so five steps leave room
// for the closing wait.
TEST_F(RopeTest, ARopeWithoutATipStillFliesAndLands) {
    GameObject* go = GameObject::Create("Tipless");
    auto* bare = go->AddComponent<SimpleRope>();
    auto* h = go->AddComponent<RopeHost>();
    EXPECT_NE(go->GetComponent<game::Drawer>(), nullptr) << "the rope brings its drawer";
    EXPECT_NE(go->GetComponent<LineRenderer>(), nullptr);
    RoutineHandle shot = h->Run(bare->Shoot(limb, {3, 0, 0}, 1));
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_FALSE(shot.IsRunning());
    EXPECT_EQ(bare->Position(), Vector3(3, 0, 0));
}

}  // namespace
