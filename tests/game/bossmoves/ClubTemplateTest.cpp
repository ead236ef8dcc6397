// The club template from content/ beside the game's own hero template, headless: the club rests
// harmless next to the hanging hero, and its swing sweeps its head through the hero's body, which
// hurts it only while the collider is on.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Application.h"
#include "engine/platform/RunOptions.h"
#include "engine/time/Time.h"
#include "game/GameTypes.h"
#include "game/Inputs/GameplayLinks.h"
#include "game/Move/ConnectJoint.h"
#include "game/Move/WebShooter.h"
#include "game/Units/PlayerController.h"
#include "game/Weapons/ClubWeapon.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

class ClubTemplate : public ::testing::Test {
protected:
    void SetUp() override {
        static bool registered = false;
        if (!registered) {
            RegisterEngineTypes(TypeRegistry::Instance());
            game::RegisterGameTypes(TypeRegistry::Instance());
            registered = true;
        }
        game::GameplayLinks::Reset();
        ContentLibrary::SetCurrent(&library);
        RunOptions options;
        options.headless = true;
        InstallSubsystems(runtime, options);
        runtime.CreateScene("Club template test", 1, "regular");
        GameObject* root = Place("templates/heroes/DefaultHero.json", {0, 4, 0});
        ASSERT_NE(root, nullptr);
        hero = root->GetComponentInChildren<game::PlayerController>(true);
        ASSERT_NE(hero, nullptr);
        hero->GetDamage.Subscribe([this](float health) {
            if (health < last) blows.push_back(Time::GameTime());
            last = health;
        });
        last = hero->MaxHealth();
        Run(5.0f);
        ASSERT_TRUE(hero->WebShooter()->ConnectJoint()->IsConnected);
    }
    void TearDown() override {
        ContentLibrary::SetCurrent(nullptr);
        game::GameplayLinks::Reset();
    }
    GameObject* Place(const std::string& path, const Vector3& at) {
        Prefab prefab = library.LoadPrefab(path);
        if (!prefab) {
            ADD_FAILURE() << "no template " << path;
            return nullptr;
        }
        return Instantiate(prefab, at, Quaternion(1, 0, 0, 0));
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
            runtime.Tick(kFrame);
    }

    ContentLibrary library{std::filesystem::path(RAGLINE_SOURCE_DIR) / "content"};
    Runtime runtime;
    game::PlayerController* hero = nullptr;
    std::vector<float> blows;
    float last = 0;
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
