// The waypoint walk and the turn: which waypoint each entry walks to and where the boss looks on the
// way, slowing near the waypoint, nothing on entry with fewer than two waypoints; the turn's end
// within 4 degrees; the two chained through the graph by "Move".
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "game/Units/Behavior/StrongEnemyMoveBeahviour.h"
#include "game/Units/Behavior/StrongEnemyRotateBeahviour.h"

#include "game/bossmoves/BossMovesFixture.h"

namespace unittest {
namespace {

using engine::Vector3;

// Tests the walk and the turn separately and then wired together as a patrol. They share the
// "Move" and "Rotate" parameters and the look point. The walk sets "Rotate", chooses the look
// point and clears "Move" on arrival; the turn brings the boss round to that point, then clears
// "Rotate" and sets "Move". The separate tests set these parameters by hand before Activate, while
// the patrol leaves the switching to two connections. The tuning values here are the defaults that
// single tests override.
struct WalkTuning {
    float speed = 3;
    float minSpeed = 1;
    float slowDelta = 10;
    float startRotate = 2.5f;
    bool characterController = false;  // walk through a character controller, as the templates do
};

class Walk : public BossMovesTest {
protected:
    game::StrongEnemyMoveBeahviour* MakeWalk(const Vector3& at, const std::vector<Vector3>& points,
                                             WalkTuning tuning = {}) {
        // Each call builds a new boss and repoints `root`, `walk` and the other members to it. A
        // test that calls this more than once switches the earlier boss off first.
        Built b = MakeBoss(at);
        if (tuning.characterController) {
            engine::Runtime::AwakeBatch batch;
            auto* cc = b.root->AddComponent<engine::CharacterController>();
            cc->SetIsTrigger(true);
            cc->SetCenter({0, 1, 0});
        }
        std::vector<game::MoveData> datas;
        for (const Vector3& p : points)
            datas.push_back({p, 0.5f});
        walk = AddNode<game::StrongEnemyMoveBeahviour>(b.root, [&](game::StrongEnemyMoveBeahviour* w) {
            auto* c = static_cast<engine::Component*>(w);
            SetField(c, "_moveDatas", datas);
            SetField(c, "_moveSpeed", tuning.speed);
            SetField(c, "_minMoveSpeed", tuning.minSpeed);
            SetField(c, "_slowSpeedDelta", tuning.slowDelta);
            SetField(c, "_distanceToStartRotate", tuning.startRotate);
        });
        Step();
        return walk;
    }
    /// Enters the walk afresh, as the graph does after a turn.
    void Enter() {
        walk->Deactivate();
        // "Move" on and "Rotate" off is the state in which a finished turn leaves the graph.
        Parameter("Move").BoolValue = true;
        Parameter("Rotate").BoolValue = false;
        walk->Activate();
    }

    game::StrongEnemyMoveBeahviour* walk = nullptr;
};

TEST_F(Walk, ABCLoopWalksToEachNextPointAndLooksOnBeforeArriving) {
    for (bool withController : {false, true}) {
        SCOPED_TRACE(withController ? "character controller" : "transform");
        const Vector3 a{0, 0, 0}, b{6, 0, 0}, c{6, 6, 0};
        if (root) root->SetActive(false);
        MakeWalk(a, {a, b, c}, {.characterController = withController});
        struct Leg {
            // `target` is the waypoint being walked to and `then` the one after it, which the boss
            // looks at once it is close.
            Vector3 target, then;
            int index;
        };
        // The distance is read after a frame has moved the boss, while the look point may have
        // been chosen before that move. Between 2.44 and 2.5 either look point is therefore
        // accepted.
        const float slack = 3 * kStep;  // one frame's walk at full speed, with room
        // The boss starts on the first waypoint, so the first leg goes to index 1. The third leg
        // wraps to 0, and the fourth repeats the first from wherever the loop stopped.
        for (const Leg& leg : {Leg{b, c, 1}, Leg{c, a, 2}, Leg{a, b, 0}, Leg{b, c, 1}}) {
            Enter();
            Step();
            EXPECT_TRUE(animator->GetBool("Move"));
            EXPECT_TRUE(Parameter("Rotate").BoolValue) << "the walk asks the turn to face the waypoint";
            EXPECT_EQ(walk->CurrentPointNum(), leg.index);
            bool lookedOn = false;
            int frames = 0;
            // The cap of 1000 frames is 20 s, far more than the longest leg of about 8.5 units
            // needs at 3 units per second. It ends only a walk that never arrives, which the
            // assertion below then reports.
            while (Parameter("Move").BoolValue && frames++ < 1000) {
                const float d = glm::length(leg.target - Position());
                if (d >= 2.5f) {
                    EXPECT_EQ(variables->LookAtPoint, leg.target) << "far from the waypoint, d = " << d;
                } else if (d < 2.5f - slack) {
                    EXPECT_EQ(variables->LookAtPoint, leg.then) << "near the waypoint, d = " << d;
                    lookedOn = true;
                }
                Step();
            }
            ASSERT_FALSE(Parameter("Move").BoolValue) << "never arrived at leg " << leg.index;
            EXPECT_TRUE(lookedOn);
            EXPECT_LE(glm::length(leg.target - Position()), 1.0f);
            // Arrival counts from 1 unit away and a frame covers at most 0.06, so the boss must
            // stop between 0.94 and 1.0 from the waypoint.
            EXPECT_GT(glm::length(leg.target - Position()), 1.0f - slack) << "stops as soon as it arrives";
            EXPECT_FALSE(animator->GetBool("Move"));
            EXPECT_EQ(variables->LookAtPoint, leg.then);
            EXPECT_EQ(variables->CurrentRotateSpeed, variables->RotateSpeedDefault);
        }
    }
}

TEST_F(Walk, StartingNearTheWaypointSlowsFromTheFirstFrame) {
    const Vector3 b{6, 0, 0}, c{6, 6, 0};
    const Vector3 start{4.5f, 0, 0};  // 1.5 from b, inside the 2.5 of the turn distance
    MakeWalk(start, {{0, 0, 0}, b, c}, {.speed = 3, .minSpeed = 1, .slowDelta = 10, .startRotate = 2.5f});
    Enter();
    Step();
    // The slowing takes 10 * 0.02 = 0.2 off the speed each frame. The first frame therefore
    // already runs at 2.8 and moves the boss 0.056 rather than 0.06.
    EXPECT_NEAR(walk->CurrentMoveSpeed(), 3 - 10 * kStep, 1e-4f);
    EXPECT_NEAR(Position().x - start.x, (3 - 10 * kStep) * kStep, 1e-4f)
        << "the first step is already slower";
    EXPECT_EQ(variables->LookAtPoint, c);
    // The speed settles at the minimum, never below it.
    Step(10);
    // Going from 3 to 1 takes ten frames and eleven have run, so the last one shows the lower
    // limit holding. The boss has covered 0.4 of its 1.5 units by then and is still outside the
    // arrival distance of 1.
    EXPECT_NEAR(walk->CurrentMoveSpeed(), 1, 1e-4f);
    EXPECT_TRUE(Parameter("Move").BoolValue) << "still walking";
    const float x = Position().x;
    Step();
    EXPECT_NEAR(Position().x - x, 1 * kStep, 1e-4f);
}

TEST_F(Walk, FewerThanTwoWaypointsDoNothingOnEntry) {
    for (const std::vector<Vector3>& points : {std::vector<Vector3>{}, std::vector<Vector3>{{5, 0, 0}}}) {
        MakeWalk({1, 1, 0}, points);
        // A look point that matches no waypoint makes any write by the walk visible.
        variables->LookAtPoint = {-3, 0, 0};
        Enter();
        Step(20);
        EXPECT_EQ(Position(), Vector3(1, 1, 0)) << points.size() << " waypoints";
        EXPECT_FALSE(animator->GetBool("Move"));
        // A connection waiting for "Move" to turn false, like the one in the patrol below, would
        // not fire from here.
        EXPECT_TRUE(Parameter("Move").BoolValue) << "nothing asks the graph to move on";
        EXPECT_EQ(variables->LookAtPoint, Vector3(-3, 0, 0));
        root->SetActive(false);
    }
}

TEST_F(Walk, LeavingTheNodeStopsTheWalk) {
    MakeWalk({0, 0, 0}, {{0, 0, 0}, {10, 0, 0}});
    Enter();
    Step(10);
    walk->Deactivate();
    EXPECT_FALSE(animator->GetBool("Move"));
    const Vector3 at = Position();
    Step(10);
    EXPECT_EQ(Position(), at);
    // Entering twice in a row keeps one walk: the boss moves at its speed, not twice it.
    Enter();
    // There is no Deactivate between the two entries, so a second walk running beside the first
    // would double the 0.06 covered per frame.
    walk->Activate();
    Step(2);
    const float x = Position().x;
    Step();
    EXPECT_NEAR(Position().x - x, 3 * kStep, 1e-4f);
}

class Turn : public BossMovesTest {
protected:
    void SetUp() override {
        // The height of 2 differs from that of the look points below, except in one turning case,
        // so flattening them to the boss's height has a visible effect.
        MakeBoss({0, 2, 0});
        turn = AddNode<game::StrongEnemyRotateBeahviour>(root);
        Step();
    }
    void Face(const Vector3& direction) {
        root->transform()->SetRotation(engine::math::LookRotation(direction));
    }
    float AngleTo(const Vector3& direction) const {
        return engine::math::Angle(root->transform()->Forward(), direction);
    }

    game::StrongEnemyRotateBeahviour* turn = nullptr;
};

TEST_F(Turn, AlreadyFacingWithinFourDegreesEndsInItsFirstFrame) {
    for (float off : {0.0f, 3.5f}) {
        // Turns +x by `off` degrees about the vertical. 3.5 lies inside the limit of 4, so no
        // frame of turning should be needed.
        Face(engine::math::AngleAxis(off, engine::math::Up) * engine::math::Right);
        // Moved one unit toward -z and flattened, the point becomes (10, 2, 0), which lies along
        // +x from the boss at (0, 2, 0).
        variables->LookAtPoint = {10, 7, 1};  // one unit toward the camera: straight along +x
        Parameter("Rotate").BoolValue = true;
        Parameter("Move").BoolValue = false;
        turn->Activate();
        EXPECT_TRUE(animator->GetBool("Rotate"));
        Step();
        EXPECT_FALSE(Parameter("Rotate").BoolValue) << off;
        EXPECT_TRUE(controller->GetBool("Move")) << off;
        EXPECT_FALSE(animator->GetBool("Rotate")) << off;
        // The node writes the flattened height back into the shared variables, so other readers of
        // the look point see it too.
        EXPECT_FLOAT_EQ(variables->LookAtPoint.y, 2) << "the look point is brought to the boss's height";
        turn->Deactivate();
    }
}

TEST_F(Turn, TurnsAtItsSpeedAboutTheVerticalUntilWithinFourDegrees) {
    struct Case {
        Vector3 lookAt;
        Vector3 facing;  // where it ends up facing
    };
    // The look point is pulled one unit toward the camera (-z) and flattened to the boss's height.
    for (const Case& c :
         {Case{{-5, 9, 1}, {-1, 0, 0}}, Case{{0, -4, 0.5f}, {0, 0, -1}}, Case{{0, 2, 6}, {0, 0, 1}}}) {
        // The middle case depends on the pull toward the camera: z = 0.5 becomes -0.5, so the boss
        // must end up facing -z, where the raw point would have turned it to +z.
        Face({1, 0, 0});
        variables->LookAtPoint = c.lookAt;
        Parameter("Rotate").BoolValue = true;
        Parameter("Move").BoolValue = false;
        turn->Activate();
        float previous = AngleTo(c.facing);
        int frames = 0;
        // At 90 degrees per second a frame turns 1.8 degrees. The half turn falls below 4 degrees
        // after 98 frames, at 3.6, so 200 frames leave ample room.
        while (Parameter("Rotate").BoolValue && frames++ < 200) {
            Step();
            const float angle = AngleTo(c.facing);
            // Speed and angle are checked only on frames that leave the turn unfinished, since the
            // frame that ends it is already below 4 degrees.
            if (Parameter("Rotate").BoolValue) {
                EXPECT_NEAR(previous - angle, 90 * kStep, 0.05f) << "turns at its speed";
                EXPECT_GE(angle, 4.0f);
                EXPECT_FALSE(controller->GetBool("Move"));
            }
            EXPECT_NEAR(root->transform()->Up().y, 1, 1e-4f) << "turns about the vertical only";
            previous = angle;
        }
        EXPECT_FALSE(Parameter("Rotate").BoolValue);
        EXPECT_LT(AngleTo(c.facing), 4.0f);
        EXPECT_TRUE(controller->GetBool("Move"));
        turn->Deactivate();
    }
}

// Turn and walk chained by the graph: the turn hands over on "Move", the walk back on its end.
class Patrol : public BossMovesTest {
protected:
    void SetUp() override {
        Built b = MakeBoss({0, 0, 0});
        // Both speeds are raised because MakeBoss has already set the current one to 90. At 720
        // degrees per second a frame can turn 14.4 degrees, which keeps the turns between legs
        // short.
        variables->RotateSpeedDefault = variables->CurrentRotateSpeed = 720;
        walk = AddNode<game::StrongEnemyMoveBeahviour>(b.root, [](game::StrongEnemyMoveBeahviour* w) {
            auto* c = static_cast<engine::Component*>(w);
            SetField(c, "_moveDatas",
                     std::vector<game::MoveData>{{{0, 0, 0}, 0}, {{8, 0, 0}, 0}, {{8, 0, 8}, 0}});
            SetField(c, "_moveSpeed", 6.0f);
            SetField(c, "_distanceToStartRotate", 2.0f);
            w->BehaviorName = "Walk";
        });
        turn = AddNode<game::StrongEnemyRotateBeahviour>(
            b.root, [](game::StrongEnemyRotateBeahviour* r) { r->BehaviorName = "Turn"; });
        Step();
        controller->Behaviours = {engine::Ref<game::BaseBehaviour>(turn),
                                  engine::Ref<game::BaseBehaviour>(walk)};
        turn->SetController(controller);
        walk->SetController(controller);
        // The connection's target is named first, and the connection is stored on the node it
        // leaves. `go` takes the turn to the walk when "Move" becomes true, and `stop` takes the
        // walk back to the turn when it becomes false.
        game::BehaviourConnection go(walk, turn);
        go.Add(controller->Parameters["Move"]).TargetBool = true;
        turn->AddConnection(go);
        game::BehaviourConnection stop(turn, walk);
        stop.Add(controller->Parameters["Move"]).TargetBool = false;
        walk->AddConnection(stop);
    }

    game::StrongEnemyMoveBeahviour* walk = nullptr;
    game::StrongEnemyRotateBeahviour* turn = nullptr;
};

TEST_F(Patrol, TurnsThenWalksEachLegOfTheLoop) {
    // The turn takes one unit off z, so this aims the boss at (8, 0, 0), the first waypoint it
    // will walk to.
    variables->LookAtPoint = {8, 0, 1};
    // Only the turn is started by hand. From here on the graph does the switching.
    turn->Activate();
    std::vector<int> legs;
    for (int frame = 0; frame < 1500 && legs.size() < 4; ++frame) {
        // Read before the frame so that the check after it catches the walk going from active to
        // inactive, which marks the end of one leg.
        const bool walking = walk->IsActive();
        Step();
        if (walking && !walk->IsActive()) legs.push_back(walk->CurrentPointNum());
        EXPECT_FALSE(walk->IsActive() && turn->IsActive()) << "one of the two at a time";
    }
    // The legs wrap from the last waypoint to the first and on to index 1 again, so the boss must
    // finish within the arrival distance of (8, 0, 0).
    EXPECT_EQ(legs, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_LE(glm::length(Position() - Vector3(8, 0, 0)), 1.0f);
}

}  // namespace
}  // namespace unittest
