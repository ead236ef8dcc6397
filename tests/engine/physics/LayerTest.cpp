// The layer collision matrix: settings semantics, filtering of contacts and bodies, run-time changes.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// Row 22 alone loses the bit for 28, yet the pair must read as apart in both argument orders, so
// the lookup cannot depend on which layer is passed first.
TEST(PhysicsSettingsMatrix, OneRowIsEnoughToKeepTwoLayersApart) {
    PhysicsSettings s;
    EXPECT_TRUE(s.LayersCollide(3, 7)) << "missing rows collide with everything";
    // Row 22 has to exist before it is indexed, because a settings object may hold fewer than 32
    // rows. The int64_t rows keep a full 32-bit mask positive.
    s.layerCollisionMasks.assign(32, 0xFFFFFFFFll);
    s.layerCollisionMasks[22] &= ~(int64_t(1) << 28);  // only layer 22's row mentions 28
    EXPECT_FALSE(s.LayersCollide(22, 28));
    EXPECT_FALSE(s.LayersCollide(28, 22));
    EXPECT_TRUE(s.LayersCollide(22, 23));
    s.IgnoreLayerCollision(5, 5);
    EXPECT_FALSE(s.LayersCollide(5, 5));
    // Passing false undoes an ignore, here one made by clearing a bit by hand, not by an earlier
    // call for this pair.
    s.IgnoreLayerCollision(22, 28, false);
    EXPECT_TRUE(s.LayersCollide(28, 22));
    // Layers run from 0 to 31. Outside that range the answer is false, unlike a missing row, which
    // collides with everything.
    EXPECT_FALSE(s.LayersCollide(-1, 0));
    EXPECT_FALSE(s.LayersCollide(0, 32));
}

TEST(PhysicsSettingsMatrix, ChecksReportBadValues) {
    struct Case {
        const char* what;
        std::function<void(PhysicsSettings&)> spoil;
        const char* fault;
    };
    // Each entry spoils one field of otherwise default settings. The mask case has one row, an
    // allowed count, so just its negative value is at fault; the rows case has 33, one too many.
    const std::vector<Case> cases = {
        {"iterations", [](PhysicsSettings& s) { s.solverIterations = 0; }, "solverIterations"},
        {"gravity", [](PhysicsSettings& s) { s.gravity.y = std::nanf(""); }, "gravity"},
        {"rows", [](PhysicsSettings& s) { s.layerCollisionMasks.assign(33, 0); }, "32 layers"},
        {"mask", [](PhysicsSettings& s) { s.layerCollisionMasks = {-5}; }, "32-bit mask"},
        {"offset", [](PhysicsSettings& s) { s.contactOffset = -1; }, "contactOffset"},
    };
    std::vector<std::string> faults;
    PhysicsSettings{}.Check(faults);
    EXPECT_TRUE(faults.empty());
    for (const Case& c : cases) {
        PhysicsSettings s;
        c.spoil(s);
        faults.clear();
        s.Check(faults);
        // Stops the test on a wrong count, since the next line reads faults[0].
        ASSERT_EQ(faults.size(), 1u) << c.what;
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    }
}

class LayerFiltering : public PhysicsTest {
protected:
    // Static because it runs while the base class argument is being built, before any part of the
    // fixture exists.
    static PhysicsSettings Apart() {
        PhysicsSettings s;
        s.IgnoreLayerCollision(8, 9);
        return s;
    }
    LayerFiltering() : PhysicsTest(Apart()) {}
};

TEST_F(LayerFiltering, IgnoredLayersNeitherTouchNorReport) {
    struct Case {
        int ballLayer;
        bool trigger;
        bool expectEvents;
    };
    // Layers 8 and 9 are ignored, so a ball on 8 gets no events from either kind of floor. A ball
    // on 9 still meets the floor on 9: ignoring a pair says nothing about a layer against itself.
    const Case cases[] = {
        {8, false, false}, {8, true, false}, {10, false, true}, {10, true, true}, {9, false, true}};
    int n = 0;
    for (const Case& c : cases) {
        const float x = 10.0f * n++;
        BoxCollider* floor = Box("Floor", {x, -0.5f, 0}, {2, 1, 2}, Kind::Static, c.trigger, 9);
        SphereCollider* ball = Sphere("Ball", {x, 0.5f, 0}, 0.5f, Kind::Dynamic, false, c.ballLayer, true);
        auto* log = ball->gameObject()->AddComponent<Recorder>();
        // 30 steps are 0.6 s, enough to fall about 1.8 units from y 0.5, well past the -0.5 limit,
        // while a held ball stays near 0.5.
        Step(30);
        const bool fellThrough = ball->transform()->Position().y < -0.5f;
        EXPECT_EQ(log->all.Total() > 0, c.expectEvents)
            << "layer " << c.ballLayer << " trigger " << c.trigger;
        EXPECT_EQ(fellThrough, !c.expectEvents || c.trigger)
            << "layer " << c.ballLayer << " trigger " << c.trigger;
        Object::DestroyImmediate(floor->gameObject());
        Object::DestroyImmediate(ball->gameObject());
    }
}

TEST_F(LayerFiltering, LayerChangedAtRunTimeIsFilteredAtOnce) {
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, Kind::Static, false, 9);
    SphereCollider* ball = Sphere("Ball", {0, 0.5f, 0}, 0.5f, Kind::Dynamic, false, 0, true);
    auto* log = ball->gameObject()->AddComponent<Recorder>();
    Step(30);
    const float resting = ball->transform()->Position().y;
    EXPECT_NEAR(resting, 0.5f, 0.05f);
    EXPECT_EQ(log->all.collisionEnter, 1);
    ball->gameObject()->SetLayer(8);
    Step();
    EXPECT_EQ(log->all.collisionExit, 1) << "the contact ends at the next step";
    Step(10);
    EXPECT_LT(ball->transform()->Position().y, resting - 0.1f);
    // And back: the floor catches it again.
    ball->transform()->SetPosition({0, 0.6f, 0});
    // Moving the transform keeps the velocity, so the speed gained while falling is cleared before
    // the ball is dropped again.
    ball->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    ball->gameObject()->SetLayer(0);
    Step(30);
    EXPECT_NEAR(ball->transform()->Position().y, 0.5f, 0.05f);
    EXPECT_EQ(log->all.collisionEnter, 2);
}

TEST_F(LayerFiltering, IgnoreLayerCollisionAtRunTimeSplitsTouchingBodies) {
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, Kind::Static, false, 4);
    SphereCollider* ball = Sphere("Ball", {0, 0.5f, 0}, 0.5f, Kind::Dynamic, false, 5, true);
    Step(20);
    EXPECT_NEAR(ball->transform()->Position().y, 0.5f, 0.05f);
    world->IgnoreLayerCollision(4, 5);
    EXPECT_TRUE(world->GetIgnoreLayerCollision(5, 4));
    // Ten steps of free fall cover about 0.2 units, which takes the ball from 0.5 to just under
    // the 0.3 limit, so the old contact has little time to linger.
    Step(10);
    EXPECT_LT(ball->transform()->Position().y, 0.3f);
}

}  // namespace
}  // namespace physics_test
