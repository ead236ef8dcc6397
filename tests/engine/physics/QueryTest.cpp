// Ray casts, sphere casts and overlap queries: nearest hit, masks, triggers, distances.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// Along +x from the origin: a trigger at x 2, a solid box on layer 8 at x 4, one on layer 9 at x 6.
class RayScene : public PhysicsTest {
protected:
    // With edges of 1 the faces toward the origin lie at x 1.5, 3.5 and 5.5, the distances
    // expected below. Only "Far" gets a Rigidbody, so a hit can be checked for naming one. The
    // tests on this scene run no step, so queries must find colliders that were only just created.
    RayScene() {
        trigger = Box("Trigger", {2, 0, 0}, Vector3(1), Kind::Static, true, 8);
        near = Box("Near", {4, 0, 0}, Vector3(1), Kind::Static, false, 8);
        far = Box("Far", {6, 0, 0}, Vector3(1), Kind::Dynamic, false, 9);
    }
    BoxCollider* trigger;
    BoxCollider* near;
    BoxCollider* far;
};

TEST_F(RayScene, NearestHitFollowsMaskTriggersAndDistance) {
    struct Case {
        const char* what;
        float maxDistance;
        int mask;
        QueryTriggerInteraction triggers;
        const char* expected;  // null: no hit
        // Not read when no hit is expected; those rows just put 0.
        float distance;
    };
    // The two length rows sit on either side of the face of "Near" at 3.5: 3 falls short and 3.6
    // reaches it. UseGlobal takes the world's setting, which lets queries hit triggers by default.
    const Case cases[] = {
        {"default hits triggers", Physics::Infinity, LayerMask::AllLayers, QueryTriggerInteraction::UseGlobal,
         "Trigger", 1.5f},
        {"triggers on", 100, LayerMask::AllLayers, QueryTriggerInteraction::Collide, "Trigger", 1.5f},
        {"triggers off", 100, LayerMask::AllLayers, QueryTriggerInteraction::Ignore, "Near", 3.5f},
        {"mask leaves out layer 8", 100, ~LayerMask::Of(8), QueryTriggerInteraction::Collide, "Far", 5.5f},
        {"mask of layer 9 only", 100, LayerMask::Of(9), QueryTriggerInteraction::UseGlobal, "Far", 5.5f},
        {"too short", 3, LayerMask::AllLayers, QueryTriggerInteraction::Ignore, nullptr, 0},
        {"just long enough", 3.6f, LayerMask::AllLayers, QueryTriggerInteraction::Ignore, "Near", 3.5f},
        {"empty mask", 100, 0, QueryTriggerInteraction::Collide, nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // The direction has length 2 on purpose. Distances must still come out in world units, so
        // the trigger is 1.5 away and not 0.75.
        const bool got = Physics::Raycast({0, 0, 0}, {2, 0, 0}, hit, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(got, c.expected != nullptr) << c.what;
        if (!got) continue;
        EXPECT_EQ(hit.collider->gameObject()->Name(), c.expected) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3) << c.what;
        // The ray starts at x 0 and runs along +x, so the hit's x equals its distance.
        EXPECT_NEAR(hit.point.x, c.distance, 1e-3) << c.what;
        EXPECT_NEAR(hit.normal.x, -1, 1e-3) << c.what;
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, LayerMask::Of(9)));
    EXPECT_EQ(hit.rigidbody, far->GetComponent<Rigidbody>());
    EXPECT_EQ(hit.transform, far->transform());
}

TEST_F(RayScene, SettingTurnsTriggersOffForUnspecifiedQueries) {
    // Settings are replaced as a whole, so start from the current ones and change a single field.
    PhysicsSettings s = world->Settings();
    s.queriesHitTriggers = false;
    world->SetSettings(s);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, near);
    // A query that names its trigger handling overrides the world's setting.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, LayerMask::AllLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider, trigger);
}

TEST_F(RayScene, RaycastAllListsEveryColliderNearestFirst) {
    auto hits = Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, trigger);
    EXPECT_EQ(hits[1].collider, near);
    EXPECT_EQ(hits[2].collider, far);
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_EQ(
        Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100, LayerMask::AllLayers, QueryTriggerInteraction::Ignore)
            .size(),
        2u);
    // Nothing lies on the negative side, and a ray does not reach back behind its origin.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {-1, 0, 0}, 100).size(), 0u);
}

TEST_F(RayScene, RayFromInsideAColliderSeesOnlyWhatLiesBeyondIt) {
    // From the middle of "Near" (x 3.5..4.5) along +x: "Near" is left behind, "Far" is the first hit.
    RaycastHit hit;
    // From x 4 to the near face of "Far" at 5.5 is 1.5.
    ASSERT_TRUE(Physics::Raycast({4, 0, 0}, {1, 0, 0}, hit, 100));
    EXPECT_EQ(hit.collider, far);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3);
    // Short of "Far", nothing at all: not the far face of the box the ray started in.
    EXPECT_FALSE(Physics::Raycast({4, 0, 0}, {1, 0, 0}, hit, 1));
    // Going up from inside "Near", the ray leaves through the top at y 0.5, and leaving a box is
    // no hit.
    EXPECT_FALSE(Physics::Raycast({4, 0.2f, 0}, {0, 1, 0}, hit, 100));
    const auto all = Physics::RaycastAll({4, 0, 0}, {1, 0, 0}, 100);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].collider, far);
    // Back the other way from inside "Far": "Near" is met on its face toward the ray.
    ASSERT_TRUE(Physics::Raycast({6, 0, 0}, {-1, 0, 0}, hit, 100, LayerMask::AllLayers,
                                 QueryTriggerInteraction::Ignore));
    // "Near" ends at x 4.5, the first face met coming from x 6. The trigger further on is ignored
    // here.
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-3);
}

// A zero direction, a NaN origin and a negative length must each give a plain miss. Read as
// unlimited, the length of -1 would have hit the trigger at 1.5.
TEST_F(RayScene, BadRaysHitNothing) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit, 100));
    EXPECT_FALSE(Physics::Raycast({std::nanf(""), 0, 0}, {1, 0, 0}, hit, 100));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, -1));
}

TEST_F(RayScene, MovedColliderIsHitWhereItIsNow) {
    // No step runs between the move and the cast, so the query itself has to take in the new
    // transform. The box now has its near face at z 4.5.
    near->transform()->SetPosition({0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3);
}

TEST_F(RayScene, SphereCastAndOverlapSphere) {
    RaycastHit hit;
    // The sphere's underside is at y 0.8 - 0.5 = 0.3, below the box top at 0.5, so it touches
    // where the thin ray at the same height misses. Triggers are ignored because the sphere would
    // meet "Trigger" first.
    ASSERT_TRUE(Physics::SphereCast({0, 0.8f, 0}, 0.5f, {1, 0, 0}, hit, 100, LayerMask::AllLayers,
                                    QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, near) << "the sphere grazes the box the ray at y 0.8 would pass over";
    EXPECT_FALSE(Physics::Raycast({0, 0.8f, 0}, {1, 0, 0}, hit, 100, LayerMask::AllLayers,
                                  QueryTriggerInteraction::Ignore));

    // Reaches from x 3.7 to 5.3: into "Near", but short of "Far" at 5.5 and past the end of
    // "Trigger" at 2.5.
    auto inside = Physics::OverlapSphere({4.5f, 0, 0}, 0.8f);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside[0], near);
    // Reaches from x 1.8 to 4.2, so it overlaps both "Trigger" and "Near". Ignoring triggers
    // leaves one.
    auto both = Physics::OverlapSphere({3, 0, 0}, 1.2f);
    EXPECT_EQ(both.size(), 2u);
    EXPECT_EQ(
        Physics::OverlapSphere({3, 0, 0}, 1.2f, LayerMask::AllLayers, QueryTriggerInteraction::Ignore).size(),
        1u);
    EXPECT_TRUE(Physics::OverlapSphere({3, 5, 0}, 1).empty());
}

// The body has no collider of its own; its shapes sit on two child objects. A hit must name the
// child's collider but the parent's Rigidbody, since the children have none.
TEST_F(PhysicsTest, RayNamesTheChildColliderOfACompoundBody) {
    GameObject* body = Object("Body", {0, 0, 0});
    AddBody(body, Kind::Dynamic);
    GameObject* left = Object("Left", {-2, 0, 0});
    left->transform()->SetParent(body->transform());
    left->AddComponent<BoxCollider>();
    GameObject* right = Object("Right", {2, 0, 0});
    right->transform()->SetParent(body->transform());
    auto* rightBox = right->AddComponent<SphereCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 5, 0}, {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.collider, rightBox);
    EXPECT_EQ(hit.rigidbody, body->GetComponent<Rigidbody>());
    // The sphere keeps its default radius of 0.5, so its top is 4.5 below the ray's start at y 5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3);
    ASSERT_TRUE(Physics::Raycast({-2, 5, 0}, {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.collider->gameObject(), left);
}

// The static queries go through the current runtime, not the fixture's. Without a world there they
// report a miss or an empty list, so game code can call them with no physics set up.
TEST_F(PhysicsTest, NoWorldMeansNoHits) {
    Runtime other;  // current now, and without a physics world
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 10).empty());
}

}  // namespace
}  // namespace physics_test
