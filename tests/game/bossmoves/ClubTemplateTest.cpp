// The club template from content/ beside the game's own hero template, headless: the club rests
// harmless next to the hanging hero, and its swing sweeps its head through the hero's body, which
// hurts it only while the collider is on.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/Units/PlayerController.h"
#include "game/Weapons/ClubWeapon.h"
#include "support/TemplateFixture.h"

namespace {

using namespace engine;

using templatetest::kFrame;

class ClubTemplate : public templatetest::HangingHeroTest {
protected:
    ClubTemplate() : HangingHeroTest("Club template test") {}
};

TEST_F(ClubTemplate, TheSwingSweepsThroughTheHeroAndHurtsOnlyWhileTheColliderIsOn) {
    // The club chops about its mount's x axis, head toward +z, as it does from a fist. Turned so that
    // +z runs along the play plane, the mount sits where the head at the end of the chop lands on the
    // hero's hips.
    const Vector3 hips = hero->Hips()->Position();
    GameObject* mount = Place("templates/weapons/Club.json", hips - Vector3(1.0f, 0.27f, 0));
    ASSERT_NE(mount, nullptr);
    mount->transform()->SetEulerAngles({0, 90, 0});
    auto* club = mount->GetComponentInChildren<game::ClubWeapon>();
    ASSERT_NE(club, nullptr);
    auto* collider = club->GetComponent<Collider>();
    Transform* head = club->transform()->Find("Head");
    ASSERT_NE(collider, nullptr);
    ASSERT_NE(head, nullptr);
    Run(1);
    EXPECT_FALSE(collider->Enabled());
    EXPECT_TRUE(blows.empty()) << "the resting club hurts nobody";
    const Vector3 rest = head->Position();

    const float start = Time::GameTime();
    club->Attack();
    float closest = 1e9f;
    float firstOn = -1, lastOn = -1;
    while (Time::GameTime() < start + 1.2f) {
        runtime.Tick(kFrame);
        const float t = Time::GameTime() - start;
        closest = std::min(closest, glm::length(head->Position() - hero->Hips()->Position()));
        if (collider->Enabled()) {
            if (firstOn < 0) firstOn = t;
            lastOn = t;
        }
    }
    EXPECT_LT(closest, 0.6f) << "the head passes through the hero's body";
    EXPECT_LT(glm::length(head->Position() - rest), 0.05f) << "the swing ends back at rest";
    EXPECT_GT(firstOn, 0.2f);
    EXPECT_LT(lastOn, 0.62f);
    ASSERT_FALSE(blows.empty()) << "the club hurts the hero it hits";
    for (float b : blows) {
        EXPECT_GE(b - start, firstOn - kFrame);
        EXPECT_LE(b - start, lastOn + kFrame);
    }
}

}  // namespace
