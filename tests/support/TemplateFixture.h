#pragma once
// Tests of the game's real templates from content/: an empty headless scene to place them in, and the
// default hero hanging from its first web for the templates that act on a hero.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/RunOptions.h"
#include "engine/time/Time.h"
#include "game/GameTypes.h"
#include "game/Inputs/GameplayLinks.h"
#include "game/Move/ConnectJoint.h"
#include "game/Move/WebShooter.h"
#include "game/Units/PlayerController.h"

namespace templatetest {

/// The frame the tests step by: the game's 60 a second.
constexpr float kFrame = 1.0f / 60.0f;

/// An empty headless scene named `scene` over the game's content folder.
class TemplateTest : public ::testing::Test {
protected:
    explicit TemplateTest(std::string scene) : _scene(std::move(scene)) {}

    void SetUp() override {
        static bool registered = false;
        if (!registered) {
            engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
            game::RegisterGameTypes(engine::TypeRegistry::Instance());
            registered = true;
        }
        game::GameplayLinks::Reset();
        engine::ContentLibrary::SetCurrent(&library);
        engine::RunOptions options;
        options.headless = true;
        engine::InstallSubsystems(runtime, options);
        runtime.CreateScene(_scene, 1, "regular");
    }
    void TearDown() override {
        engine::ContentLibrary::SetCurrent(nullptr);
        game::GameplayLinks::Reset();
    }

    /// An instance of the template at `path` (relative to content/) at `at`, unturned.
    engine::GameObject* Place(const std::string& path, const engine::Vector3& at) {
        engine::Prefab prefab = library.LoadPrefab(path);
        if (!prefab) {
            ADD_FAILURE() << "no template " << path;
            return nullptr;
        }
        return engine::Instantiate(prefab, at, engine::Quaternion(1, 0, 0, 0));
    }
    /// Steps the runtime through `seconds` of frames.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
            runtime.Tick(kFrame);
    }

    engine::ContentLibrary library{std::filesystem::path(RAGLINE_SOURCE_DIR) / "content"};
    engine::Runtime runtime;

private:
    std::string _scene;
};

/// The default hero placed at (0, 4) and left for five seconds, by which its first web has pulled it
/// up to its anchor and it hangs there settled; every fall of its health is recorded.
class HangingHeroTest : public TemplateTest {
protected:
    using TemplateTest::TemplateTest;

    void SetUp() override {
        TemplateTest::SetUp();
        engine::GameObject* root = Place("templates/heroes/DefaultHero.json", {0, 4, 0});
        ASSERT_NE(root, nullptr);
        hero = root->GetComponentInChildren<game::PlayerController>(true);
        ASSERT_NE(hero, nullptr);
        hero->GetDamage.Subscribe([this](float health) {
            if (health < last) blows.push_back(engine::Time::GameTime());
            last = health;
        });
        last = hero->MaxHealth();
        Run(5.0f);
        ASSERT_TRUE(hero->WebShooter()->ConnectJoint()->IsConnected);
    }

    /// Where the hero's hips are now.
    engine::Vector3 Hips() const { return hero->Hips()->Position(); }

    game::PlayerController* hero = nullptr;
    std::vector<float> blows;  // game times at which health fell
    float last = 0;            // the health at the last change
};

}  // namespace templatetest
