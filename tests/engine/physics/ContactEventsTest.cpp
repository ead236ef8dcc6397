// Which pairs report, and the enter / stay / exit sequence each pair kind produces.
#include "PhysicsFixture.h"
#include "engine/content/Reflection.h"

namespace physics_test {
namespace {

// One row of the table: two colliders and the events expected from the pair. The expectation holds
// for both sides, since each object carries its own recorder, and no row expects both event kinds.
struct PairCase {
    Kind a;
    bool aTrigger;
    Kind b;
    bool bTrigger;
    bool triggerEvents;    // expected trigger events
    bool collisionEvents;  // expected collision events
};

// Builds the test's name from the kind and the trigger flag of each side. The flag has to be part
// of it: googletest wants unique names, and several rows share their kinds and differ only in what
// is a trigger.
std::string CaseName(const ::testing::TestParamInfo<PairCase>& info) {
    const PairCase& c = info.param;
    return std::string(KindName(c.a)) + (c.aTrigger ? "Trigger" : "Solid") + "_" + KindName(c.b) +
           (c.bTrigger ? "Trigger" : "Solid");
}

class PairKinds : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

// Two overlapping boxes that the solver cannot separate (dynamic ones are locked in place).
TEST_P(PairKinds, EnterStayExitCounts) {
    const PairCase& c = GetParam();
    BoxCollider* a = Box("A", {0, 0, 0}, Vector3(1), c.a, c.aTrigger);
    // Boxes of width 1 whose centres are 0.95 apart overlap by 0.05.
    BoxCollider* b = Box("B", {0.95f, 0, 0}, Vector3(1), c.b, c.bTrigger);
    // A static collider has no Rigidbody, so the null check skips it. A dynamic body left free
    // would be pushed out of the overlap and the stay counts below would not hold.
    for (Collider* col : {static_cast<Collider*>(a), static_cast<Collider*>(b)})
        if (Rigidbody* rb = col->GetComponent<Rigidbody>())
            rb->SetConstraints(RigidbodyConstraints::FreezeAll);
    // Both recorders are in place before the first step, so neither misses the enter.
    auto* ra = a->gameObject()->AddComponent<Recorder>();
    auto* rb = b->gameObject()->AddComponent<Recorder>();

    // The first step gives the enter and the other nine give one stay each.
    Step(10);
    b->transform()->SetPosition({10, 0, 0});
    // One step is enough for the exit; the others show that it is not repeated and that no stay
    // follows it.
    Step(3);

    // Both sides must have heard the same sequence, whichever of them is the trigger or has the
    // body.
    for (Recorder* r : {ra, rb}) {
        const Recorder::Counts& n = r->all;
        if (c.triggerEvents) {
            EXPECT_EQ(n.triggerEnter, 1);
            EXPECT_EQ(n.triggerStay, 9);
            EXPECT_EQ(n.triggerExit, 1);
        } else {
            EXPECT_EQ(n.triggerEnter + n.triggerStay + n.triggerExit, 0);
        }
        if (c.collisionEvents) {
            EXPECT_EQ(n.collisionEnter, 1);
            EXPECT_EQ(n.collisionStay, 9);
            EXPECT_EQ(n.collisionExit, 1);
        } else {
            EXPECT_EQ(n.collisionEnter + n.collisionStay + n.collisionExit, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PairKinds,
                         ::testing::Values(
                             // Collisions need at least one dynamic body.
                             PairCase{Kind::Dynamic, false, Kind::Static, false, false, true},
                             PairCase{Kind::Dynamic, false, Kind::Kinematic, false, false, true},
                             PairCase{Kind::Dynamic, false, Kind::Dynamic, false, false, true},
                             PairCase{Kind::Kinematic, false, Kind::Kinematic, false, false, false},
                             PairCase{Kind::Kinematic, false, Kind::Static, false, false, false},
                             PairCase{Kind::Static, false, Kind::Static, false, false, false},
                             // A trigger reports against any collider, with or without a body.
                             PairCase{Kind::Static, true, Kind::Dynamic, false, true, false},
                             PairCase{Kind::Static, true, Kind::Kinematic, false, true, false},
                             PairCase{Kind::Static, true, Kind::Static, false, true, false},
                             PairCase{Kind::Kinematic, true, Kind::Dynamic, false, true, false},
                             PairCase{Kind::Kinematic, true, Kind::Kinematic, false, true, false},
                             PairCase{Kind::Kinematic, true, Kind::Static, false, true, false},
                             PairCase{Kind::Dynamic, true, Kind::Dynamic, false, true, false},
                             PairCase{Kind::Kinematic, true, Kind::Kinematic, true, true, false}),
                         CaseName);

using ContactEvents = PhysicsTest;

TEST_F(ContactEvents, DynamicBodyEnteringKinematicTriggerStaysTenSteps) {
    BoxCollider* zone = Box("Zone", {0, 0, 0}, Vector3(4), Kind::Kinematic, true);
    SphereCollider* ball = Sphere("Ball", {-3, 0, 0}, 0.25f, Kind::Dynamic);
    ball->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
    auto* zoneLog = zone->gameObject()->AddComponent<Recorder>();
    auto* ballLog = ball->gameObject()->AddComponent<Recorder>();

    int steps = 0;
    // The zone's face is at x -2, so the ball touches it with its centre at -2.25. At 0.1 a step
    // that takes about eight steps, and the cap only stops the loop if no event ever comes.
    while (zoneLog->all.triggerEnter == 0 && steps < 100) {
        Step();
        ++steps;
    }
    ASSERT_EQ(zoneLog->all.triggerEnter, 1) << "the ball never entered";
    // The trigger pushed nothing: the ball still has the speed it was given.
    EXPECT_FLOAT_EQ(ball->GetComponent<Rigidbody>()->Velocity().x, 5);
    EXPECT_EQ(ballLog->all.triggerEnter, 1);
    ball->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});  // and stays inside
    Step(10);
    // The enter was already delivered in the loop, so each of these ten steps adds a stay and
    // nothing else.
    EXPECT_EQ(zoneLog->all.triggerStay, 10);
    EXPECT_EQ(ballLog->all.triggerStay, 10);
    // The count for this one name equals the total, so all the stays came from the expected
    // partner.
    EXPECT_EQ(zoneLog->byOther["Ball"].triggerStay, 10);
    EXPECT_EQ(ballLog->byOther["Zone"].triggerStay, 10);
    EXPECT_EQ(zoneLog->all.triggerExit, 0);
    EXPECT_EQ(zoneLog->all.collisionEnter + ballLog->all.collisionEnter, 0);
}

TEST_F(ContactEvents, AStillKinematicTriggerHearsWhatGameCodeMovesIntoIt) {
    // The trigger rides a kinematic body that has not moved (both asleep); a static collider and a
    // kinematic body are then moved into it by game code, each one at a time.
    BoxCollider* zone = Box("Zone", {0, 0, 0}, Vector3(2), Kind::Kinematic, true);
    auto* zoneLog = zone->gameObject()->AddComponent<Recorder>();
    BoxCollider* wall = Box("Wall", {10, 0, 0}, Vector3(1), Kind::Static);
    BoxCollider* paddle = Box("Paddle", {-10, 0, 0}, Vector3(1), Kind::Kinematic);
    // Time for the untouched kinematic bodies to fall asleep. The assertion below guards this:
    // with the zone awake, the test would not cover a sleeping trigger.
    Step(20);
    ASSERT_TRUE(zone->GetComponent<Rigidbody>()->IsSleeping());
    // The wall now spans x 0 to 1, inside the zone's -1 to 1. It has no body of its own, so no
    // moving body announces the overlap.
    wall->transform()->SetPosition({0.5f, 0, 0});
    Step(3);
    EXPECT_EQ(zoneLog->byOther["Wall"].triggerEnter, 1);
    // The paddle takes the other half of the zone, x -1 to 0. It may touch the wall there, but
    // neither is dynamic, so that pair reports no collision.
    paddle->transform()->SetPosition({-0.5f, 0, 0});
    Step(3);
    EXPECT_EQ(zoneLog->byOther["Paddle"].triggerEnter, 1);
}

TEST_F(ContactEvents, ChildColliderReportsToItsObjectAndTheBodyObject) {
    GameObject* root = Object("Root", {0, 0.45f, 0});
    AddBody(root, Kind::Dynamic, true);
    GameObject* child = Object("Child", {0, 0.45f, 0});
    child->transform()->SetParent(root->transform());
    // The child gets a collider but no body; its collider belongs to the body on the root above
    // it.
    child->AddComponent<BoxCollider>();
    auto* rootLog = root->AddComponent<Recorder>();
    auto* childLog = child->AddComponent<Recorder>();
    BoxCollider* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, Kind::Static);
    auto* floorLog = floor->gameObject()->AddComponent<Recorder>();

    Step(5);
    // A single contact is told once to each of three objects: the one with the body, the one with
    // the collider, and the floor.
    EXPECT_EQ(rootLog->all.collisionEnter, 1);
    EXPECT_EQ(childLog->all.collisionEnter, 1);
    EXPECT_EQ(floorLog->all.collisionEnter, 1);
    EXPECT_EQ(childLog->byOther["Floor"].collisionEnter, 1);
    EXPECT_EQ(floorLog->byOther["Child"].collisionEnter, 1) << "the other side names the child's collider";
    // Seen from the floor, the body and the collider sit on different objects: the rigidbody is
    // the root's, the collider the child's.
    EXPECT_EQ(floorLog->lastCollision.rigidbody, root->GetComponent<Rigidbody>());
    EXPECT_EQ(floorLog->lastCollision.collider, child->GetComponent<Collider>());
    EXPECT_GT(rootLog->all.collisionStay, 0);
}

TEST_F(ContactEvents, CollisionCarriesPointsNormalAndRelativeVelocity) {
    BoxCollider* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, Kind::Static);
    SphereCollider* ball = Sphere("Ball", {0, 0.6f, 0}, 0.5f, Kind::Dynamic);
    // The ball's underside starts 0.1 above the floor and falls 0.16 a step, so it should arrive
    // almost at once.
    ball->GetComponent<Rigidbody>()->SetVelocity({0, -8, 0});
    auto* floorLog = floor->gameObject()->AddComponent<Recorder>();
    auto* ballLog = ball->gameObject()->AddComponent<Recorder>();
    int steps = 0;
    while (ballLog->all.collisionEnter == 0 && steps++ < 20)
        Step();
    ASSERT_EQ(ballLog->all.collisionEnter, 1);
    ASSERT_FALSE(ballLog->lastContacts.empty());
    const ContactPoint& p = ballLog->lastContacts[0];
    EXPECT_NEAR(p.normal.y, 1, 1e-3) << "from the floor toward the ball";
    EXPECT_NEAR(p.point.y, 0, 0.05);
    // Which collider is called this one depends on who listens; the ball's recorder sees itself
    // first.
    EXPECT_EQ(p.thisCollider, ball);
    EXPECT_EQ(p.otherCollider, floor);
    ASSERT_FALSE(floorLog->lastContacts.empty());
    // The floor hears of the same contact with the normal turned round, so for each listener it
    // points from the other object toward itself.
    EXPECT_NEAR(floorLog->lastContacts[0].normal.y, -1, 1e-3);
    // The floor sees the ball coming down: the other's velocity minus its own.
    EXPECT_LT(floorLog->lastCollision.relativeVelocity.y, -1);
    // For the ball the signs swap: the floor's 0 minus its own -8 gives 8. The bounds of 1 and -1
    // check direction and rough size only.
    EXPECT_GT(ballLog->lastCollision.relativeVelocity.y, 1);
}

// Destroys the other object on its first trigger event.
class Destroyer : public Component {
public:
    // Counts stays as well as enters, so a value of 1 proves that no event of either kind followed
    // the first.
    int calls = 0;
    void OnTriggerEnter(Collider* other) override {
        ++calls;
        // The destruction is deferred, so the other object still overlaps the zone during the
        // remaining steps of the frame.
        Object::Destroy(other->gameObject());
    }
    void OnTriggerStay(Collider*) override { ++calls; }
};

// Counts every contact event into an int that outlives the component.
class Tally : public Component {
public:
    // Owned by the test. It has to be set before the first event, because the hooks write through
    // it without a null check.
    int* calls = nullptr;
    void OnTriggerEnter(Collider*) override { ++*calls; }
    void OnTriggerStay(Collider*) override { ++*calls; }
    void OnTriggerExit(Collider*) override { ++*calls; }
    void OnCollisionEnter(const Collision&) override { ++*calls; }
    void OnCollisionStay(const Collision&) override { ++*calls; }
    void OnCollisionExit(const Collision&) override { ++*calls; }
};

TEST_F(ContactEvents, EventsForADestroyedObjectStopAtOnce) {
    BoxCollider* zone = Box("Zone", {0, 0, 0}, Vector3(2), Kind::Static, true);
    auto* destroyer = zone->gameObject()->AddComponent<Destroyer>();
    SphereCollider* victim = Sphere("Victim", {0, 0, 0}, 0.25f, Kind::Dynamic);
    int victimCalls = 0;
    // The counter is a local of the test, so it can still be read after the victim and its
    // component are gone.
    victim->gameObject()->AddComponent<Tally>()->calls = &victimCalls;
    // The zone is made first and so has the lower id. In the other order the victim would hear its
    // own enter before being destroyed, and its count would not stay 0.
    ASSERT_LT(zone->InstanceId(), victim->InstanceId()) << "the zone's side is delivered first";
    // One frame of five physics steps: the object lives until the frame's end.
    runtime->Tick(5 * kStep);
    // The overlap lasts through five steps, yet there is one call: once the victim is marked for
    // destruction, neither side hears any more of the pair.
    EXPECT_EQ(destroyer->calls, 1);
    EXPECT_EQ(victimCalls, 0);
    Step(2);
    EXPECT_EQ(destroyer->calls, 1);
}

TEST_F(ContactEvents, TriggerTurnedSolidEndsTriggerAndStartsCollision) {
    BoxCollider* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, Kind::Static, true);
    // The ball's underside is at -0.1, inside the floor, and the frozen body stays there, so the
    // overlap itself never ends during the test.
    SphereCollider* ball = Sphere("Ball", {0, 0.4f, 0}, 0.5f, Kind::Dynamic);
    ball->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeAll);
    auto* log = ball->gameObject()->AddComponent<Recorder>();
    Step(3);
    EXPECT_EQ(log->all.triggerEnter, 1);
    // Only the kind of contact changes here; the old trigger contact must still be closed with an
    // exit before the collision counts as new.
    floor->SetIsTrigger(false);
    Step(3);
    EXPECT_EQ(log->all.triggerExit, 1);
    EXPECT_EQ(log->all.collisionEnter, 1);
    // Of the three steps after the change, the first gives the enter and the other two the stays.
    EXPECT_EQ(log->all.collisionStay, 2);
}

TEST_F(ContactEvents, DisabledColliderStopsReportingAndRestarts) {
    BoxCollider* zone = Box("Zone", {0, 0, 0}, Vector3(2), Kind::Static, true);
    SphereCollider* ball = Sphere("Ball", {0, 0, 0}, 0.25f, Kind::Dynamic);
    auto* log = ball->gameObject()->AddComponent<Recorder>();
    Step(3);
    zone->SetEnabled(false);
    Step(3);
    EXPECT_EQ(log->all.triggerEnter, 1);
    // Three steps gave one enter and two stays, and the three steps with the zone disabled added
    // nothing.
    EXPECT_EQ(log->all.triggerStay, 2);
    zone->SetEnabled(true);
    Step(2);
    EXPECT_EQ(log->all.triggerEnter, 2);
    // Enabled again, the overlap counts as new: the first step gives a second enter, the next a
    // third stay.
    EXPECT_EQ(log->all.triggerStay, 3);
}

// Pairs with no listener on either side are not tracked at all; a listener that arrives later must
// still be found, on the collider's own object or on the body's object above it, and the contact
// starts for it with an enter. A contact already tracked for another listener goes on as it was.
// Registered component types: one without contact hooks, one that takes trigger entries, and one that
// inherits that hook.
class Quiet : public Component {
public:
    static void Reflect(TypeBuilder<Quiet>&) {}
};
class Hearing : public Component {
public:
    void OnTriggerEnter(Collider*) override { ++entered; }
    int entered = 0;
    static void Reflect(TypeBuilder<Hearing>&) {}
};
// Declares no hook itself, so it can be recognised only through its base.
class HearingToo : public Hearing {
public:
    static void Reflect(TypeBuilder<HearingToo>&) {}
};

// The question is put to the type alone, without an instance.
TEST(ContactHooks, ATypeHandlesContactsWhenItOrABaseOverridesAHook) {
    EXPECT_FALSE(detail::HandlesContacts<Quiet>());
    EXPECT_TRUE(detail::HandlesContacts<Hearing>());
    EXPECT_TRUE(detail::HandlesContacts<HearingToo>());
    EXPECT_TRUE(detail::HandlesContacts<Recorder>());
}

TEST_F(ContactEvents, ATriggerPairNobodyHearsIsLeftToItselfUntilSomebodyListens) {
    TypeRegistry::Instance().AddComponent<Quiet>("ContactEventsTest.Quiet");
    TypeRegistry::Instance().AddComponent<Hearing>("ContactEventsTest.Hearing");
    BoxCollider* zone = Box("Zone", {0, 0, 0}, Vector3(2), Kind::Static, true);
    // The block spans x 0 to 1 and lies inside the zone, so the two overlap from the first step.
    Box("Block", {0.5f, 0, 0}, Vector3(1), Kind::Static);
    // A component without contact hooks does not make its object a listener, so the pair stays
    // untracked.
    zone->gameObject()->AddComponent<Quiet>();
    Step(3);
    EXPECT_EQ(world->ManifoldCount(), 0) << "a trigger overlap nobody takes events for is not worked out";
    auto* ears = zone->gameObject()->AddComponent<Hearing>();
    Step(2);
    EXPECT_EQ(world->ManifoldCount(), 1);
    // One enter although the overlap is already three steps old; the second step is a stay, which
    // this type does not count.
    EXPECT_EQ(ears->entered, 1) << "the overlap is heard from the first step with a listener";
}

TEST_F(ContactEvents, ListenersAddedLaterHearTheContactFromTheNextStep) {
    GameObject* root = Object("Root", {0, 0.45f, 0});
    AddBody(root, Kind::Dynamic, true);
    GameObject* child = Object("Child", {0, 0.45f, 0});
    child->transform()->SetParent(root->transform());
    child->AddComponent<BoxCollider>();
    BoxCollider* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, Kind::Static);
    Step(5);  // resting, nobody listening

    // The contact is five steps old, but no one was listening, so for this recorder it begins with
    // an enter and goes on with two stays.
    auto* rootLog = root->AddComponent<Recorder>();
    Step(3);
    EXPECT_EQ(rootLog->all.collisionEnter, 1) << "a listener on the body's object above the collider";
    EXPECT_EQ(rootLog->all.collisionStay, 2);

    // This listener joins a contact that is tracked for the root already, so it hears two stays
    // and no enter, and the root's own count runs on from 2 to 4.
    auto* floorLog = floor->gameObject()->AddComponent<Recorder>();
    Step(2);
    EXPECT_EQ(floorLog->byOther["Child"].collisionStay, 2);
    EXPECT_EQ(rootLog->all.collisionStay, 4);

    // With both listeners gone the contact is forgotten; a new one on the child hears it begin.
    Object::Destroy(rootLog);
    Object::Destroy(floorLog);
    // Destroy takes effect only at the frame's end, so time has to pass for the contact to be
    // stepped without a listener and dropped.
    Step(2);
    auto* childLog = child->AddComponent<Recorder>();
    Step(2);
    EXPECT_EQ(childLog->byOther["Floor"].collisionEnter, 1);
    EXPECT_EQ(childLog->byOther["Floor"].collisionStay, 1);
}

}  // namespace
}  // namespace physics_test
