// Limb connections: nearest-limb choice and its ties, tying and untying, and the hanging distance.
#include <gtest/gtest.h>

#include <stdexcept>

#include "WebRig.h"

namespace web_test {
namespace {

class LimbTest : public WebTest {};

TEST_F(LimbTest, NearestLimbIsTheClosestAndTheEarlierOnATie) {
    // The connection objects all sit at the anchor, (0, 5, 0), so the right answer can come only
    // from the positions of the hands.
    Hero h = MakeHero("Hero", {0, 0, 0}, {0, 5, 0}, {{-1, 0, 0}, {1, 0, 0}, {0, -2, 0}});
    LimbConnectionController* c = h.shooter->LimbConnections();
    ASSERT_EQ(c->LimbConnections().size(), 3u) << "every connection under the shooter, in hierarchy order";
    struct Case {
        Vector3 point;
        int expected;
    };
    // For (0, -9, 0) hand 2 is 7 away and the other two about 9.06. For (0, 3, 0) hands 0 and 1
    // are both about 3.16 away and hand 2 is 5.
    const Case cases[] = {
        {{-5, 0, 0}, 0}, {{5, 0, 0}, 1},
        {{0, -9, 0}, 2}, {{0, 0, 0}, 0},  // hands 0 and 1 equally near: the earlier wins
        {{0, 3, 0}, 0},                   // same again, further up
    };
    for (const Case& k : cases)
        EXPECT_EQ(c->GetNearest(k.point), h.connections[k.expected]) << k.point.x << "," << k.point.y;
}

TEST_F(LimbTest, ActivateNearestTiesOnlyThatLimb) {
    Hero h = MakeHero("Hero", {0, 0, 0}, {0, 5, 0}, {{-1, 0, 0}, {1, 0, 0}});
    LimbConnectionController* c = h.shooter->LimbConnections();
    // Both limbs start tied, so limb 0 ends up untied only if ActivateNearest also lets go of the
    // limb it did not choose.
    for (LimbConnection* l : h.connections)
        l->SetState(true);
    EXPECT_EQ(c->ActivateNearest({4, 0, 0}), h.connections[1]);
    EXPECT_FALSE(h.connections[0]->IsTied());
    EXPECT_TRUE(h.connections[1]->IsTied());
    EXPECT_EQ(h.connections[1]->Joint()->ConnectedBody(), h.hands[1]);
    c->DeactivateAll();
    EXPECT_FALSE(h.connections[1]->IsTied());
}

TEST_F(LimbTest, UntiedLimbStillReportsTheLimbsPosition) {
    Hero h = MakeHero("Hero", {3, 1, 0}, {0, 8, 0}, {{0, 0, 0}});
    LimbConnection* l = h.connections[0];
    // The hand is at (3, 1, 0) and the connection object at (0, 8, 0). Untying must not make
    // Position fall back on the object's own place.
    l->SetState(false);
    EXPECT_EQ(l->Position(), Vector3(3, 1, 0));
    EXPECT_NE(l->Position(), l->transform()->Position());
    EXPECT_FLOAT_EQ(l->GetDistance({3, 5, 0}), 4.0f);
}

TEST_F(LimbTest, WithoutLimbsTheChoiceFailsWithItsMessage) {
    GameObject* go = GameObject::Create("Empty shooter");
    auto* c = go->AddComponent<LimbConnectionController>();
    // The unary plus turns each lambda into a plain function pointer, so that both have one type
    // and fit in one braced list.
    for (auto call : {+[](LimbConnectionController* x) {
                          x->GetNearest({0, 0, 0});
                      },
                      +[](LimbConnectionController* x) {
                          x->ActivateNearest({0, 0, 0});
                      }}) {
        try {
            call(c);
            ADD_FAILURE() << "no limb to choose must fail";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Limb Connections count has Zero");
        }
    }
}

TEST_F(LimbTest, HangingDistanceIsWhereTheSpringStopsPulling) {
    struct Case {
        float distance;
    };
    for (const Case k : {Case{0}, Case{2}}) {
        Hero h = MakeHero("Hero " + std::to_string(k.distance), {0, -3, 0}, {0, 0, 0}, {{0, 0, 0}});
        // Without gravity the rest distance depends on the spring alone. 400 steps of 0.02 give it
        // 8 seconds to settle.
        h.hands[0]->SetUseGravity(false);
        h.connections[0]->SetState(true);
        h.shooter->SetDistance(k.distance);
        h.shooter->SetEnabled(false);  // no first web: only the spring acts
        Steps(400);
        const float d = glm::distance(h.hands[0]->Position(), h.connections[0]->transform()->Position());
        EXPECT_NEAR(d, k.distance, 0.05f) << "distance " << k.distance;
        // Init takes the anchor out of the unit and the hands were never under it, so each is
        // destroyed separately before the next case reuses the same places.
        Object::DestroyImmediate(h.anchor);
        for (Rigidbody* hand : h.hands)
            Object::DestroyImmediate(hand->gameObject());
        Object::DestroyImmediate(h.unit->gameObject());
    }
}

}  // namespace
}  // namespace web_test
