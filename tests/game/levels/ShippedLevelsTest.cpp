// The level scenes the game ships, loaded from the repository's content: each must hold what a level
// needs to be played on its own, with nothing in the hero's way at the start.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "game/Effects/EffectType.h"
#include "game/Effects/EffectsManager.h"
#include "game/Finish/FinishGirl.h"
#include "game/Finish/Prison.h"
#include "game/GameManager/GameController.h"
#include "game/GameManager/GeneralObjects.h"
#include "game/GameManager/LevelController.h"
#include "game/GameManager/PlayerSpawner.h"
#include "game/HitSystem/UnitLayers.h"
#include "game/Inputs/GameplayLinks.h"
#include "game/Inputs/InputPanel.h"
#include "game/Move/WebShooter.h"
#include "game/Units/PlayerController.h"
#include "game/gamemanager/LevelTestSupport.h"

namespace {

class ShippedLevels : public leveltest::LevelTest, public ::testing::WithParamInterface<int> {
protected:
    ShippedLevels() {
        library = std::make_unique<engine::ContentLibrary>(std::string(RAGLINE_SOURCE_DIR) + "/content");
        engine::ContentLibrary::SetCurrent(library.get());
        EXPECT_TRUE(library->LoadBuild());
        runtime->SetSceneLoader(library->Loader());
    }
    ~ShippedLevels() override {
        engine::ContentLibrary::SetCurrent(nullptr);
        game::GameplayLinks::Reset();
    }

    std::vector<int> Levels() const {
        std::vector<int> levels;
        for (size_t i = 0; i < library->Scenes().size(); ++i)
            if (library->Scenes()[i].kind == "regular") levels.push_back(static_cast<int>(i));
        return levels;
    }

    /// Loads the level of the test's build index and runs its first frames.
    void Load(int frames) {
        ASSERT_GE(Index(), 0) << "Level" << GetParam() << " is not in the build";
        ASSERT_TRUE(runtime->LoadSceneNow(Index()));
        Frames(frames);
    }
    /// The build index of the test's level (the parameter is the level's number in its name).
    int Index() const {
        const auto& scenes = library->Scenes();
        for (size_t i = 0; i < scenes.size(); ++i)
            if (scenes[i].name == "Level" + std::to_string(GetParam())) return static_cast<int>(i);
        return -1;
    }
    std::string Name() const {
        return Index() >= 0 ? library->Scenes()[static_cast<size_t>(Index())].name : "";
    }

    static bool PartOfAHero(engine::Collider* c) {
        return c->GetComponentInParent<game::PlayerController>() ||
               c->GetComponentInParent<game::WebShooter>();
    }

    std::unique_ptr<engine::ContentLibrary> library;
};

TEST_P(ShippedLevels, StandsInTheBuildAsARegularLevelAfterTheBossScenes) {
    const auto& scenes = library->Scenes();
    ASSERT_GE(scenes.size(), 4u);
    EXPECT_EQ(scenes[0].kind, "start");
    // The regular scenes close the build, after the boss scenes, in level order.
    const std::vector<int> levels = Levels();
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.back(), static_cast<int>(scenes.size()) - 1);
    for (size_t i = 1; i < levels.size(); ++i)
        EXPECT_EQ(levels[i], levels[i - 1] + 1);
    EXPECT_EQ(scenes[static_cast<size_t>(levels.front()) - 1].kind, "boss");
    EXPECT_EQ(Index(), levels.at(static_cast<size_t>(GetParam()) - 1));
}

TEST_P(ShippedLevels, HasItsHeroPrisonCaptiveCameraAndInputAndLogsNoError) {
    Load(2);
    ASSERT_NE(game::GameController::CurrentLevel(), nullptr);
    EXPECT_NE(game::InputPanel::Instance(), nullptr) << "one input panel, or none is in charge";
    game::GeneralObjects* general = game::GeneralObjects::Instance();
    ASSERT_NE(general, nullptr);
    EXPECT_NE(general->PlayerController(), nullptr);
    EXPECT_NE(general->CameraController(), nullptr);
    game::Prison* prison = general->Prison();
    ASSERT_NE(prison, nullptr);
    EXPECT_GT(prison->MaxHealth(), 0);
    EXPECT_GE(prison->Elements().size(), 4u) << "the cage falls apart into its bars";
    ASSERT_NE(general->FinishGirl(), nullptr);
    EXPECT_NE(general->FinishGirl()->CameraTransform(), nullptr);
    for (const engine::LogEntry& e : log.Entries())
        EXPECT_NE(e.level, engine::LogLevel::Error) << e.message;
}

TEST_P(ShippedLevels, RestartLeavesNothingOfTheOldLevelBehind) {
    // Anything that survives scene loads takes its whole object tree along; a level's systems must not.
    Load(3);
    game::LevelController* level = game::GameController::CurrentLevel();
    ASSERT_NE(level, nullptr);
    level->RestartLevel();
    Frames(2);
    EXPECT_EQ(runtime->FindObjectsOfType<game::GameController>(true).size(), 1u);
    EXPECT_EQ(runtime->FindObjectsOfType<game::PlayerController>(true).size(),
              game::GeneralObjects::Instance()->PlayerControllers().size());
    game::LevelController* again = game::GameController::CurrentLevel();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, level);
    EXPECT_FALSE(again->LevelIsStarted);
    for (const engine::LogEntry& e : log.Entries())
        EXPECT_NE(e.level, engine::LogLevel::Error) << e.message;
}

TEST_P(ShippedLevels, NothingSolidStandsWhereTheHeroesStart) {
    // The heroes are placed at the spawn mark and pulled up to their anchors 12 units above: a piece
    // in between would trap them.
    Load(2);
    ASSERT_NE(game::PlayerSpawner::Instance(), nullptr);
    const engine::Vector3 spawn = game::PlayerSpawner::Instance()->SpawnPosition();
    for (float up = 0; up <= game::GeneralObjects::kWebHeight - 2; up += 1)
        for (engine::Collider* c : engine::Physics::OverlapSphere(spawn + engine::Vector3(0, up, 0), 1.5f,
                                                                  engine::LayerMask::AllLayers,
                                                                  engine::QueryTriggerInteraction::Ignore))
            EXPECT_TRUE(PartOfAHero(c)) << c->gameObject()->Name() << " stands " << up << " above the spawn";
}

TEST_P(ShippedLevels, EveryEffectTypeShowsParticles) {
    Load(2);
    game::EffectsManager* effects = game::EffectsManager::Instance();
    ASSERT_NE(effects, nullptr);
    for (int t = 0; t < game::kEffectTypeCount; ++t) {
        const auto type = static_cast<game::EffectType>(t);
        SCOPED_TRACE(game::EffectTypeName(type));
        engine::GameObject* effect = effects->CreateEffect(type, {1, 2, 0});
        ASSERT_NE(effect, nullptr);
        Frames(3);
        EXPECT_TRUE(effect->ActiveInHierarchy());
        int particles = 0;
        for (engine::ParticleSystem* ps : effect->GetComponentsInChildren<engine::ParticleSystem>())
            particles += ps->ParticleCount();
        EXPECT_GT(particles, 0);
    }
}

TEST_P(ShippedLevels, NonStickyPiecesAreNonStickyAllOver) {
    // A web sticks to whatever it hits first; one collider of an icy piece left on another layer
    // would hold it.
    Load(1);
    int pieces = 0;
    for (engine::Collider* c : runtime->FindObjectsOfType<engine::Collider>()) {
        const engine::Transform* t = c->transform();
        while (t && t->gameObject()->Name().rfind("NonSticky", 0) != 0)
            t = t->Parent();
        if (!t) continue;
        ++pieces;
        EXPECT_EQ(c->gameObject()->Layer(), game::UnitLayers::NotSticky) << c->gameObject()->Name();
    }
    EXPECT_GT(pieces, 0) << "every level has icy pieces to keep clear of";
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevels, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
