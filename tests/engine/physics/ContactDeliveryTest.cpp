// Game code that changes the world from inside a contact handler (a bullet going back to its pool
// turns its collider off on hit) must not change what the other pairs of that step hear.
#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using Journal = std::vector<std::string>;

// Writes every contact event its object hears as "Self Event Other" into a shared journal.
class Listener : public Component {
public:
    Journal* journal = nullptr;
    void OnTriggerEnter(Collider* c) override { Note("TriggerEnter", c); }
    void OnTriggerStay(Collider* c) override { Note("TriggerStay", c); }
    void OnTriggerExit(Collider* c) override { Note("TriggerExit", c); }
    void OnCollisionEnter(const Collision& c) override { Note("CollisionEnter", c.collider); }
    void OnCollisionStay(const Collision& c) override { Note("CollisionStay", c.collider); }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c.collider); }

private:
    void Note(const char* what, Collider* other) {
        journal->push_back(gameObject()->Name() + " " + what + " " + other->gameObject()->Name());
    }
};

// Once armed, does its deed from the next collision it hears (after its own note went in).
class Actor : public Listener {
public:
    std::function<void()> deed;
    void OnCollisionStay(const Collision& c) override {
        Listener::OnCollisionStay(c);
        if (!deed) return;
        auto d = std::move(deed);
        deed = nullptr;
        d();
    }
};

enum class Deed { DisableCollider, DeactivateObject, DestroyAtOnce, MakeTrigger };
enum class Other { Enters, Stays, Exits };

struct DeliveryCase {
    Deed deed;
    Other other;
    Journal during;  // the events of the step in which the deed is done
    Journal after;   // the events of the step after
};

const Journal kFirstStays = {"Z1 CollisionStay B1", "B1 CollisionStay Z1"};
const Journal kThirdStays = {"Z3 TriggerStay B3", "B3 TriggerStay Z3"};

Journal Join(std::vector<Journal> parts) {
    Journal out;
    for (const Journal& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::string Describe(Deed d, Other o) {
    const char* deeds[] = {"disables Z1's collider", "deactivates Z1", "destroys Z1 at once",
                           "turns Z1 into a trigger"};
    const char* others[] = {"B2 enters Z2", "B2 stays in Z2", "B2 leaves Z2"};
    return std::string("B1's handler ") + deeds[static_cast<int>(d)] + " while " +
           others[static_cast<int>(o)];
}

class ContactDelivery : public PhysicsTest {
protected:
    // Three pairs, delivered in this order (their instance ids): B1 pressed into the solid Z1, B2 and
    // Z2 (a trigger), B3 sitting inside the trigger Z3 all along. Every object notes what it hears.
    void Build(Other other) {
        z1 = Box("Z1", {0, 0, 0}, Vector3(1), Kind::Static);
        b1 = Sphere("B1", {0, 0.6f, 0}, 0.25f, Kind::Dynamic);
        b1->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeAll);
        z2 = Box("Z2", {10, 0, 0}, Vector3(2), Kind::Static, true);
        b2 = Sphere("B2", {other == Other::Enters ? 30.0f : 10.0f, 0, 0}, 0.25f, Kind::Dynamic);
        BoxCollider* z3 = Box("Z3", {20, 0, 0}, Vector3(2), Kind::Static, true);
        SphereCollider* b3 = Sphere("B3", {20, 0, 0}, 0.25f, Kind::Dynamic);
        for (Collider* c : std::vector<Collider*>{z1, z2, b2, z3, b3})
            c->gameObject()->AddComponent<Listener>()->journal = &journal;
        actor = b1->gameObject()->AddComponent<Actor>();
        actor->journal = &journal;
    }
    std::function<void()> DeedOn(Deed d) {
        switch (d) {
            case Deed::DisableCollider:
                return [this] { z1->SetEnabled(false); };
            case Deed::DeactivateObject:
                return [this] { z1->gameObject()->SetActive(false); };
            case Deed::DestroyAtOnce:
                return [this] { Object::DestroyImmediate(z1->gameObject()); };
            case Deed::MakeTrigger:
                return [this] { z1->SetIsTrigger(true); };
        }
        return {};
    }

    Journal journal;
    BoxCollider* z1 = nullptr;
    BoxCollider* z2 = nullptr;
    SphereCollider* b1 = nullptr;
    SphereCollider* b2 = nullptr;
    Actor* actor = nullptr;
};

TEST_F(ContactDelivery, AHandlerChangingTheWorldLeavesTheOtherPairsOfTheStepAlone) {
    // What the second pair hears in the step of the deed, and in the step after.
    const Journal enters = {"Z2 TriggerEnter B2", "B2 TriggerEnter Z2"};
    const Journal stays = {"Z2 TriggerStay B2", "B2 TriggerStay Z2"};
    const Journal exits = {"Z2 TriggerExit B2", "B2 TriggerExit Z2"};
    // Turned into a trigger, Z1 ends its collision with B1 and starts a trigger contact, a step later.
    const Journal flipped = {"Z1 CollisionExit B1", "B1 CollisionExit Z1", "Z1 TriggerEnter B1",
                             "B1 TriggerEnter Z1"};
    std::vector<DeliveryCase> cases;
    for (Deed d : {Deed::DisableCollider, Deed::DeactivateObject, Deed::DestroyAtOnce, Deed::MakeTrigger}) {
        // A collider taken out of the world is forgotten quietly: nothing more is heard from Z1.
        const Journal first = d == Deed::MakeTrigger ? flipped : Journal{};
        cases.push_back(
            {d, Other::Enters, Join({kFirstStays, enters, kThirdStays}), Join({first, stays, kThirdStays})});
        cases.push_back(
            {d, Other::Stays, Join({kFirstStays, stays, kThirdStays}), Join({first, stays, kThirdStays})});
        cases.push_back(
            {d, Other::Exits, Join({kFirstStays, exits, kThirdStays}), Join({first, kThirdStays})});
    }
    for (const DeliveryCase& c : cases) {
        SCOPED_TRACE(Describe(c.deed, c.other));
        runtime.reset();  // the last case's world goes first
        runtime = std::make_unique<Runtime>();
        runtime->CreateScene("delivery");
        runtime->GetTime().fixedDeltaTime = kStep;
        world = &runtime->AddSubsystem<PhysicsWorld>(PhysicsSettings{});
        journal.clear();
        Build(c.other);
        Step(3);
        const Journal settled = c.other == Other::Enters ? Join({kFirstStays, kThirdStays})
                                                         : Join({kFirstStays, stays, kThirdStays});
        journal.clear();
        Step();
        ASSERT_EQ(journal, settled) << "the three pairs before the deed";

        if (c.other == Other::Enters) b2->transform()->SetPosition({10, 0, 0});
        if (c.other == Other::Exits) b2->transform()->SetPosition({30, 0, 0});
        actor->deed = DeedOn(c.deed);
        journal.clear();
        Step();
        EXPECT_EQ(journal, c.during);
        journal.clear();
        Step();
        EXPECT_EQ(journal, c.after);
    }
}

}  // namespace
}  // namespace physics_test
