// The trap templates from content/ against the game's own hero template, headless: the hero hangs
// from its web, then a trap is placed where its body is.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/platform/RunOptions.h"
#include "engine/time/Time.h"
#include "game/GameTypes.h"
#include "game/Inputs/GameplayLinks.h"
#include "game/Move/ConnectJoint.h"
#include "game/Move/WebShooter.h"
#include "game/Traps/ButtonBehaviour.h"
#include "game/Traps/DoorsBeahviour.h"
#include "game/Traps/GloveTrap.h"
#include "game/Units/PlayerController.h"

namespace traptest {
namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

class TrapTemplate : public ::testing::Test {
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
        runtime.CreateScene("Trap template test", 1, "regular");
        GameObject* root = Place("templates/heroes/DefaultHero.json", {0, 4, 0});
        ASSERT_NE(root, nullptr);
        hero = root->GetComponentInChildren<game::PlayerController>(true);
        ASSERT_NE(hero, nullptr);
        hero->GetDamage.Subscribe([this](float health) {
            if (health < last) blows.push_back(Time::GameTime());
            last = health;
        });
        last = hero->MaxHealth();
        Run(5.0f);  // the first web pulls the hero up to its anchor, where it settles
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
    Vector3 Hips() const { return hero->Hips()->Position(); }

    ContentLibrary library{std::filesystem::path(RAGLINE_SOURCE_DIR) / "content"};
    Runtime runtime;
    game::PlayerController* hero = nullptr;
    std::vector<float> blows;  // game times at which health fell
    float last = 0;
};

TEST_F(TrapTemplate, AFireJetUnderTheHangingHeroBurnsItOncePerHalfSecond) {
    ASSERT_NE(Place("templates/traps/FireJet.json", Hips() - Vector3(0, 1.5f, 0)), nullptr);
    Run(2.4f);
    ASSERT_GE(blows.size(), 3u) << "the jet reaches the hero's body";
    for (size_t i = 1; i < blows.size(); ++i)
        EXPECT_GE(blows[i] - blows[i - 1], 0.5f - 1e-3f) << "no blow inside the hit delay";
}

TEST_F(TrapTemplate, TheGlovePunchesTheHeroOffItsWebAndHurtsItOnce) {
    const float before = hero->CurrentHealth();
    GameObject* trap = Place("templates/traps/GlovePuncher.json", Hips() - Vector3(2.2f, 0, 0));
    ASSERT_NE(trap, nullptr);
    auto* glove = trap->GetComponentInChildren<game::GloveTrap>();
    ASSERT_NE(glove, nullptr);
    bool sawPunch = false;
    float fastest = 0;
    for (int i = 0; i < 90; ++i) {
        runtime.Tick(kFrame);
        sawPunch = sawPunch || glove->IsMoving();
        fastest = std::max(fastest, hero->Hips()->GetComponent<Rigidbody>()->Velocity().x);
    }
    EXPECT_TRUE(sawPunch);
    EXPECT_FALSE(hero->WebShooter()->ConnectJoint()->IsConnected) << "the punch cuts the web";
    EXPECT_GT(fastest, 3.0f) << "thrown along the punch";
    EXPECT_FLOAT_EQ(hero->CurrentHealth(), before - 1) << "hurt once by the punch";
}

TEST_F(TrapTemplate, TheHeroFallingOnAButtonOpensItsDoors) {
    GameObject* trap = Place("templates/traps/ButtonDoor.json", Hips() - Vector3(0, 3.0f, 0));
    ASSERT_NE(trap, nullptr);
    auto* button = trap->GetComponentInChildren<game::ButtonBehaviour>();
    auto* doors = trap->GetComponentInChildren<game::DoorsBeahviour>();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(doors, nullptr);
    Run(0.2f);
    EXPECT_FALSE(doors->IsOpened());
    hero->ShotDown();
    Run(1.5f);
    EXPECT_TRUE(button->IsOpen());
    EXPECT_TRUE(doors->IsOpened());
}

}  // namespace
}  // namespace traptest
