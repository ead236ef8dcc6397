// Collision groups: the parts of one ragdoll pass through one another and meet everything else.
#include "PhysicsFixture.h"
#include "engine/physics/CollisionGroup.h"

namespace physics_test {
namespace {

class Groups : public PhysicsTest {
protected:
    Groups() {
        root = Object("Ragdoll", {0, 0, 0});
        root->AddComponent<CollisionGroup>();
        // Two parts of the ragdoll moving into each other, and an outsider in the way of the second.
        a = Part("A", {-1, 0, 0}, {2, 0, 0});
        b = Part("B", {1, 0, 0}, {-2, 0, 0});
        a->transform()->SetParent(root->transform());
        b->transform()->SetParent(a->transform());  // nested, as bones are
        outsider = Sphere("Outsider", {-3, 0, 0}, 0.5f, Kind::Static);
        outsider->gameObject()->AddComponent<Recorder>();
    }
    GameObject* Part(const std::string& name, const Vector3& at, const Vector3& velocity) {
        SphereCollider* s = Sphere(name, at, 0.5f, Kind::Dynamic);
        s->GetComponent<Rigidbody>()->SetVelocity(velocity);
        s->gameObject()->AddComponent<Recorder>();
        return s->gameObject();
    }
    const Recorder::Counts& Heard(GameObject* go, const char* other) {
        return go->GetComponent<Recorder>()->byOther[other];
    }
    GameObject* root = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    SphereCollider* outsider = nullptr;
};

TEST_F(Groups, PartsOfOneGroupPassThroughEachOtherAndMeetTheRest) {
    Step(100);  // 2 s: A and B cross at about 0.5 s; B reaches the outsider at 1.5 s
    EXPECT_EQ(Heard(a, "B").Total(), 0);
    EXPECT_EQ(Heard(b, "A").Total(), 0);
    EXPECT_GT(a->transform()->Position().x, 0.5f) << "A went through B";
    EXPECT_GT(Heard(b, "Outsider").collisionEnter, 0) << "B still meets what is outside its group";
    EXPECT_GT(b->transform()->Position().x, -2.5f) << "and the outsider stops it";
}

TEST_F(Groups, TriggersInAGroupStillReportItsParts) {
    SphereCollider* zone = Sphere("Zone", {0, 0, 0}, 0.5f, Kind::Static, true);
    zone->gameObject()->AddComponent<Recorder>();
    zone->transform()->SetParent(root->transform());
    Step(30);
    EXPECT_GT(Heard(zone->gameObject(), "A").triggerEnter, 0);
    EXPECT_GT(Heard(zone->gameObject(), "B").triggerEnter, 0);
}

TEST_F(Groups, APartTakenOutOfTheGroupCollidesAgain) {
    b->transform()->SetParent(nullptr);
    Step(30);
    EXPECT_GT(Heard(a, "B").collisionEnter, 0);
    EXPECT_LT(a->transform()->Position().x, 0.5f) << "A and B bounced off each other";
}

TEST_F(Groups, TwoGroupsMeetEachOther) {
    GameObject* other = Object("Other ragdoll", {0, 0, 0});
    other->AddComponent<CollisionGroup>();
    b->transform()->SetParent(other->transform());
    Step(30);
    EXPECT_GT(Heard(a, "B").collisionEnter, 0);
}

}  // namespace
}  // namespace physics_test
