// Bumpers throw a hero body part back against its approach; weapon bumpers throw any hero away from
// themselves; either can make the hero let go of its web.
#include "game/Traps/Pusher.h"
#include "game/Traps/WeaponPusher.h"
#include "game/traps/TrapFixture.h"

namespace traptest {
namespace {

// Checks the direction and strength of the push each kind of bumper gives, and when it makes the
// hero let go of its web. Most tests call the collision handler directly with a chosen body part
// and, for the plain bumper, a chosen velocity; one lets physics carry a hero into the bumper. The
// hero's recording pusher and joint then show what was received.
class Bumper : public TrapTest {
protected:
    // Works for any bumper type that has fields with these two names, since they are looked up by
    // string when the test runs.
    template <class P>
    P* MakePusher(const engine::Vector3& at, float force, bool disconnect) {
        engine::GameObject* go = MakeBox("Bumper", at, {1, 1, 1}, true);
        auto* pusher = go->AddComponent<P>();
        SetField(static_cast<engine::Component*>(pusher), "_pushForce", force);
        SetField(static_cast<engine::Component*>(pusher), "_disconnect", disconnect);
        return pusher;
    }
};

TEST_F(Bumper, PushesAgainstTheRelativeVelocityOnlyHeroPartsOnTheHeroLayer) {
    struct Case {
        const char* name;
        int layer;
        engine::Vector3 velocity;
        bool disconnect;
        bool pushed;
        engine::Vector3 push;
    };
    // Only the direction of the velocity counts, not its speed. For (0, -3, 4) the length is 5 and
    // the unit vector (0, -0.6, 0.8), so a force of 50 against it gives (0, 30, -40). A velocity
    // too small to have a direction still counts as a push, of zero length, and still cuts the
    // web.
    const Case cases[] = {
        {"head-on", game::UnitLayers::HeroBones, {4, 0, 0}, false, true, {-50, 0, 0}},
        {"slanted, letting go", game::UnitLayers::HeroBones, {0, -3, 4}, true, true, {0, 30, -40}},
        {"too slow to have a direction",
         game::UnitLayers::HeroBones,
         {0.000001f, 0, 0},
         true,
         true,
         {0, 0, 0}},
        {"off the hero layer", 0, {4, 0, 0}, true, false, {0, 0, 0}},
    };
    float x = 0;
    for (const Case& c : cases) {
        TrapHero& h = AddHero({x, 0, 0});
        for (Part& p : h.built.parts)
            p.object->SetLayer(c.layer);
        // Set five units below the hero and clear of it, so the push comes from the direct call.
        auto* bumper = MakePusher<game::Pusher>({x, -5, 0}, 50, c.disconnect);
        bumper->CollisionControll(h.Hips().object, c.velocity);
        ASSERT_EQ(h.pusher->pushes.size(), c.pushed ? 1u : 0u) << c.name;
        if (c.pushed) {
            EXPECT_NEAR(glm::distance(h.pusher->pushes[0], c.push), 0, 1e-3f) << c.name;
        }
        EXPECT_EQ(h.joint->disconnects, c.pushed && c.disconnect ? 1 : 0) << c.name;
        x += 10;
    }
}

TEST_F(Bumper, AHeroThatRunsIntoABumperIsThrownBack) {
    TrapHero& h = AddHero({0, 0, 0});
    MakePusher<game::Pusher>({3, 0.4f, 0}, 80, true);
    for (Part& p : h.built.parts)
        p.body->SetVelocity({6, 0, 0});
    // Stops at the first push, or gives up after 60 steps if the hero never arrives.
    for (int i = 0; i < 60 && h.pusher->pushes.empty(); ++i)
        Step();
    ASSERT_FALSE(h.pusher->pushes.empty()) << "the body reached the bumper";
    // More than half of the force of 80 must point back along x, which leaves room for a slanted
    // contact.
    EXPECT_LT(h.pusher->pushes[0].x, -40) << "thrown back the way it came";
    // Several body parts may strike in the same step, so the count is compared with the number of
    // pushes and not with one.
    EXPECT_EQ(h.joint->disconnects, int(h.pusher->pushes.size()));
}

TEST_F(Bumper, WeaponBumperThrowsAnyHeroAwayFromItself) {
    TrapHero& h = AddHero({0, 0, 0});
    for (Part& p : h.built.parts)
        p.object->SetLayer(0);  // no layer test for weapons
    auto* bumper = MakePusher<game::WeaponPusher>({0, 3, 4}, 10, false);
    bumper->CollisionControll(h.Hips().object);
    ASSERT_EQ(h.pusher->pushes.size(), 1u);
    // The direction runs from the bumper to the unit's position, not to the body part that was
    // struck.
    const engine::Vector3 away = glm::normalize(h.unit->Position() - engine::Vector3(0, 3, 4)) * 10.0f;
    EXPECT_NEAR(glm::distance(h.pusher->pushes[0], away), 0, 1e-3f);
    // Worked by hand: (0, 3, 4) is 5 units from the origin, so the unit vector (0, -0.6, -0.8)
    // times 10 gives (0, -6, -8).
    EXPECT_NEAR(glm::distance(h.pusher->pushes[0], engine::Vector3(0, -6, -8)), 0, 0.05f);
    EXPECT_EQ(h.joint->disconnects, 0);

    auto* cutting = MakePusher<game::WeaponPusher>({0, 3, 4}, 10, true);
    cutting->CollisionControll(h.Hips().object);
    EXPECT_EQ(h.joint->disconnects, 1);
    // Something that is not a hero body part is ignored.
    cutting->CollisionControll(MakeBox("Crate", {0, 0, 0}, {1, 1, 1}));
    // One push from each bumper; the crate added none.
    EXPECT_EQ(h.pusher->pushes.size(), 2u);
}

}  // namespace
}  // namespace traptest
