// Pieces that make objects from templates: the hero's and the boss's health bars, the wall spawner.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Reflection.h"
#include "game/HitSystem/UnitHPBar.h"
#include "game/HitSystem/WallSpawner.h"
#include "game/Units/BossInitializer.h"
#include "game/Units/PlayerInitializer.h"
#include "game/units/UnitFixture.h"

namespace unittest {
namespace {

// Each test gets its own temporary content folder with three small JSON templates, and a library
// opened on it. A test loads a template as a prefab, hands it to a component inside an awake
// batch, and checks what that component made of it once the batch has closed. Units and the
// runtime come from the base fixture, whose constructor has already registered the game types when
// SetUp adds the engine's. The folder is deleted after each test.
class TemplateMade : public UnitTest {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
        // Test name plus process id keeps tests running in parallel processes out of each other's
        // folders.
        root =
            std::filesystem::temp_directory_path() /
            ("ragline_units_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        Write("templates/HeroBar.json", R"({"template": "HeroBar", "root": {"id": 1, "name": "HeroBar",
            "components": [{"type": "UnitHPBar", "id": 2, "_hideDelay": 1}]}})");
        Write("templates/BossBar.json", R"({"template": "BossBar", "root": {"id": 1, "name": "BossBar",
            "components": [{"type": "HPBar", "id": 2}]}})");
        Write("templates/Wall.json", R"({"template": "Wall", "root": {"id": 1, "name": "Wall",
            "position": [4, 2, 0], "components": [{"type": "BoxCollider", "id": 2}]}})");
        library = std::make_unique<engine::ContentLibrary>(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    // Parent folders are made first because an ofstream creates the file but not its directories.
    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }
    // A failed load is recorded without stopping the test, since a fatal assertion can't be used
    // in a function that returns a value.
    engine::Prefab Load(const std::string& rel) {
        engine::Prefab p = library->LoadPrefab(rel);
        EXPECT_TRUE(p) << rel;
        return p;
    }

    std::filesystem::path root;
    std::unique_ptr<engine::ContentLibrary> library;
};

TEST_F(TemplateMade, TheHeroGetsItsBarFollowingTheTargetAndTheBarGoesWithIt) {
    game::PlayerInitializer* init = nullptr;
    engine::Transform* head = nullptr;
    {
        engine::Runtime::AwakeBatch batch;
        Built b = MakeHero({0, 5, 0}, 8);
        head = b.Named("Head").object->transform();
        init = b.root->AddComponent<game::PlayerInitializer>();
        init->SetHpBarTemplate(Load("templates/HeroBar.json"));
        SetField(static_cast<engine::Component*>(init), "_hpBarTargetTansform",
                 engine::Ref<engine::Transform>(head));
    }
    Step();
    game::UnitHPBar* bar = init->HpBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(init->InitializedUnit(), hero);
    EXPECT_FLOAT_EQ(bar->MaxHealth(), 8);
    // A blow with no striker and no struck part still counts: 8 health less 3 leaves 5, and the
    // bar must follow.
    hero->Hit(game::HitData({0, 0, 0}, {0, 0, 0}, nullptr, 3, nullptr));
    EXPECT_FLOAT_EQ(bar->CurrentHealth(), 5);
    // The reference is taken while the bar lives, because the raw pointer couldn't tell afterwards
    // whether it had gone.
    engine::Ref<game::UnitHPBar> live(bar);
    engine::Object::Destroy(init->gameObject());
    Step();
    EXPECT_FALSE(live);
}

TEST_F(TemplateMade, ABossGetsABarOnItsHealth) {
    game::BossInitializer* init = nullptr;
    {
        engine::Runtime::AwakeBatch batch;
        MakeEnemy({0, 5, 0}, {.maxHealth = 4});
        init = enemy->gameObject()->AddComponent<game::BossInitializer>();
        SetField(static_cast<engine::Component*>(init), "_hpBarTemplate", Load("templates/BossBar.json"));
    }
    Step();
    ASSERT_NE(init->HpBar(), nullptr);
    // MakeEnemy's result is dropped above; the fixture's enemy member is the unit to compare with.
    EXPECT_EQ(init->Boss(), enemy);
    EXPECT_FLOAT_EQ(init->HpBar()->MaxHealth(), 4);
}

TEST_F(TemplateMade, TheWallSpawnerPlacesItsWallOnlyWhenAsked) {
    // False must come first: nothing is cleared between passes, so a wall left by the true pass
    // would spoil the count of 0.
    for (bool spawn : {false, true}) {
        SCOPED_TRACE(spawn);
        {
            engine::Runtime::AwakeBatch batch;
            auto* spawner = engine::GameObject::Create("Spawner")->AddComponent<game::WallSpawner>();
            SetField(static_cast<engine::Component*>(spawner), "_spawnWall", spawn);
            SetField(static_cast<engine::Component*>(spawner), "_wall", Load("templates/Wall.json"));
        }
        // No frame is stepped here, so the wall must exist as soon as the batch closes.
        const auto walls = runtime->FindObjectsOfType<engine::BoxCollider>();
        ASSERT_EQ(walls.size(), spawn ? 1u : 0u);
        if (spawn) {
            EXPECT_EQ(walls[0]->transform()->Position(), engine::Vector3(4, 2, 0))
                << "at the template's place";
        }
    }
}

}  // namespace
}  // namespace unittest
