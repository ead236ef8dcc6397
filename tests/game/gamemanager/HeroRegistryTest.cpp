/*
 * Tests how GeneralObjects keeps the list of heroes and the main one among them, how SkinManager
 * supplies hero templates, and how PlayerSpawner combines both. The fixture writes five hero
 * templates as JSON to a temporary folder and loads them through a ContentLibrary set as current.
 * Tests that spawn call MakeRegistry before MakeSpawner, so registry, camera and skins are there
 * when the spawner starts in the first frame. They then kill, replace or spawn heroes and read
 * back the list, the camera target and the web anchors.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameManager/PlayerSpawner.h"
#include "game/Move/LimbConnection.h"
#include "game/Move/LimbConnectionController.h"
#include "game/Skins/SkinManager.h"
#include "game/gamemanager/LevelFlowFixture.h"

using engine::GameObject;
using engine::Vector3;
using game::GeneralObjects;
using game::PlayerController;
using game::SkinType;
using leveltest::Dormant;
using leveltest::SetField;

namespace {

/// Hero templates with their skins, a hips child and a web shooter, in a content folder of their own.
class HeroRegistryTest : public leveltest::LevelFlowTest {
protected:
    HeroRegistryTest() {
        // Process id and test name make the folder unique, so tests run in parallel processes
        // don't delete each other's templates.
        root = std::filesystem::temp_directory_path() /
               ("ragline_heroes_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "templates");
        // The files must be on disk before LoadPrefab reads them below. Skin n ends up at
        // templates[n], the index the tests use.
        for (int skin = 0; skin < 5; ++skin)
            WriteHero(skin);
        library = std::make_unique<engine::ContentLibrary>(root);
        engine::ContentLibrary::SetCurrent(library.get());
        for (int skin = 0; skin < 5; ++skin)
            templates.push_back(library->LoadPrefab(HeroPath(skin)));
    }
    ~HeroRegistryTest() override {
        // Cleared before the members go: library is freed after this body, and the current pointer
        // would then dangle.
        engine::ContentLibrary::SetCurrent(nullptr);
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    static std::string HeroPath(int skin) { return "templates/Hero" + std::to_string(skin) + ".json"; }
    // Ids tie the parts together: _hips points to object 3 and _webShooter to component 5 on the
    // Web child. The Hand below it carries the joint whose distance HangingDistance reads. The
    // skin number fills both the name and _skinType, so a spawned hero can be traced to its
    // template.
    void WriteHero(int skin) {
        std::ofstream f(root / HeroPath(skin));
        f << R"({"template": "Hero)" << skin << R"(", "root": {"id": 1, "name": "Hero)" << skin << R"(",
          "components": [{"type": "PlayerController", "id": 2, "_skinType": )"
          << skin << R"(, "_hips": {"ref": 3}, "_webShooter": {"ref": 5}, "_maxHealh": 3}],
          "children": [{"id": 3, "name": "Hips", "position": [0, 1, 0]},
                       {"id": 4, "name": "Web", "position": [0, 5, 0], "components": [{"type": "WebShooterOneTap", "id": 5}],
                        "children": [{"id": 6, "name": "Hand", "components": [
                          {"type": "Rigidbody", "id": 7, "useGravity": false, "isKinematic": true},
                          {"type": "SpringJoint", "id": 8}, {"type": "LimbConnection", "id": 9}]}]}]}})";
    }

    /// The registry, a camera and the skin manager holding the given skins, in that order.
    void MakeRegistry(std::vector<int> skins = {0, 1, 2, 3, 4}) {
        engine::GameObject* cam = Dormant("Camera", {0, 0, -10});
        camera = cam->AddComponent<game::CameraController>();
        cam->SetActive(true);
        general = GameObject::Create("GeneralObjects")->AddComponent<GeneralObjects>();
        // Stays dormant until _skinsAndroid is set, so the manager wakes with its full list.
        GameObject* sm = Dormant("Skins");
        auto* skinManager = sm->AddComponent<game::SkinManager>();
        std::vector<engine::Prefab> list;
        // Each number indexes templates and must be 0 to 4. The order carries over, so {3, 0, 4}
        // is listed as Skin3, DefaultHero, Skin4.
        for (int s : skins)
            list.push_back(templates[size_t(s)]);
        SetField(skinManager, "_skinsAndroid", list);
        sm->SetActive(true);
    }

    // The spawner wakes here but spawns in the next frame, so callers run Frames(1) before they
    // look at the heroes. `mainSkin` indexes templates; `sides` is the number of side heroes asked
    // for and may exceed the skins on hand.
    game::PlayerSpawner* MakeSpawner(int mainSkin, int sides, Vector3 at = {0, 0, 0}) {
        GameObject* go = Dormant("Spawner");
        GameObject* marker = GameObject::Create("Spawn mark");
        marker->transform()->SetParent(go->transform());
        marker->transform()->SetPosition(at);
        auto* mark = marker->AddComponent<engine::MeshRenderer>();
        GameObject* menu = GameObject::Create("Menu view");
        menu->transform()->SetPosition({0, 3, -20});
        auto* spawner = go->AddComponent<game::PlayerSpawner>();
        SetField(spawner, "_spawnPosition", engine::Ref<engine::MeshRenderer>(mark));
        SetField(spawner, "_cameraMainMenuTrasform", engine::Ref<engine::Transform>(menu->transform()));
        SetField(spawner, "_defaultPlayerControllerTemplate", templates[size_t(mainSkin)]);
        SetField(spawner, "_sidePlayersCount", sides);
        // The seed test checks against these ranges: side heroes at most 4 from the spawn, hanging
        // distances from 1 to 3.
        SetField(spawner, "_randomPositionScale", game::MinMaxValue{2, 4});
        SetField(spawner, "_randomWebDistance", game::MinMaxValue{1, 3});
        go->SetActive(true);
        menuView = menu->transform();
        return spawner;
    }

    /// The hanging distance of a hero's limbs (-1 without any).
    static float HangingDistance(PlayerController* hero) {
        game::WebShooter* web = GeneralObjects::ShooterOf(hero);
        // Each link of the chain may be missing, and -1 can't be mistaken for the 0 a hero has
        // after taking over as main.
        if (!web || !web->LimbConnections() || web->LimbConnections()->LimbConnections().empty()) return -1;
        game::LimbConnection* limb = web->LimbConnections()->LimbConnections().front().Get();
        return limb && limb->Joint() ? limb->Joint()->MinDistance() : -1;
    }

    std::filesystem::path root;
    std::unique_ptr<engine::ContentLibrary> library;
    std::vector<engine::Prefab> templates;
    engine::Transform* menuView = nullptr;
};

TEST_F(HeroRegistryTest, CreationRegistersTheScenesHeroesAndMainObjects) {
    // Made before Build, so the scene already holds both when the registry is created; the first
    // becomes the main hero.
    heroes = {MakeHero("A"), MakeHero("B")};
    Build({.heroes = 0, .prison = true});
    EXPECT_EQ(GeneralObjects::Instance(), general);
    EXPECT_EQ(general->PlayerControllers(), (std::vector<PlayerController*>{heroes[0], heroes[1]}));
    EXPECT_EQ(general->PlayerController(), heroes[0]);
    EXPECT_EQ(general->Prison(), prison);
    EXPECT_EQ(general->FinishGirl(), girl);
    EXPECT_EQ(general->CameraController(), camera);
}

TEST_F(HeroRegistryTest, MainHerosDeathHandsOverToTheLastAddedHero) {
    MakeRegistry();
    PlayerController* main = general->SetSkin(templates[0], {0, 0, 0});
    auto* side1 = GeneralObjects::CreateHero(templates[1]);
    auto* side2 = GeneralObjects::CreateHero(templates[2]);
    general->AddSidePlayer(side1);
    general->AddSidePlayer(side2);
    side1->Kill();
    EXPECT_EQ(general->PlayerController(), main) << "a side hero's death changes nothing but the list";
    EXPECT_EQ(general->PlayerControllers(), (std::vector<PlayerController*>{main, side2}));
    // Sets a distance other than 0 first, so the 0 after the handover shows that the handover
    // changed it.
    GeneralObjects::ShooterOf(side2)->SetDistance(2.5f);
    ASSERT_FLOAT_EQ(HangingDistance(side2), 2.5f);
    main->Kill();
    EXPECT_EQ(general->PlayerController(), side2);
    EXPECT_EQ(HangingDistance(side2), 0) << "the new main hero hangs close to its anchor";
    EXPECT_EQ(camera->TargetTransform(), side2->Hips());
    side2->Kill();
    EXPECT_TRUE(general->PlayerControllers().empty());
    EXPECT_EQ(general->PlayerController(), side2) << "the last hero keeps the name";
}

TEST_F(HeroRegistryTest, SetSkinReplacesEveryHeroAndHangsTheNewOneFromItsAnchor) {
    MakeRegistry();
    PlayerController* first = general->SetSkin(templates[0], {0, 0, 0});
    auto* side = GeneralObjects::CreateHero(templates[3]);
    general->AddSidePlayer(side);
    // Refs turn false once their object is destroyed, where raw pointers would dangle. They are
    // taken before SetNewSkin replaces the heroes and are checked after a frame has run.
    const engine::Ref<GameObject> firstObject(first->gameObject()), sideObject(side->gameObject());
    const engine::Ref<GameObject> firstWeb(GeneralObjects::ShooterOf(first)->gameObject());
    PlayerController* next = general->SetNewSkin(templates[2], {5, -2, 0});
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(general->PlayerController(), next);
    EXPECT_EQ(general->PlayerControllers(), (std::vector<PlayerController*>{next}));
    EXPECT_EQ(int(next->SkinType()), 2);
    EXPECT_EQ(next->transform()->Position(), Vector3(5, -2, 0));
    // The template puts Web 5 above the hero, which would be y = 3 here. The expected 10 is -2 +
    // 12, so the shooter must have been moved to the anchor.
    game::WebShooter* web = GeneralObjects::ShooterOf(next);
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->transform()->Position(), Vector3(5, 10, 0)) << "the anchor 12 units above the spawn";
    EXPECT_EQ(camera->TargetTransform(), next->Hips());
    Frames(1);
    EXPECT_FALSE(firstObject);
    EXPECT_FALSE(sideObject);
    EXPECT_FALSE(firstWeb) << "the old hero's anchor goes with it";
    // The old heroes no longer report to the registry: killing the new one empties the list.
    next->Kill();
    EXPECT_TRUE(general->PlayerControllers().empty());
}

TEST_F(HeroRegistryTest, SkinManagerListsItsSkinsAndFindsTheirTemplates) {
    MakeRegistry({3, 0, 4});
    EXPECT_EQ(game::SkinManager::GetSkinTypes(),
              (std::vector<SkinType>{SkinType::Skin3, SkinType::DefaultHero, SkinType::Skin4}));
    EXPECT_EQ(game::SkinManager::GetSkin(SkinType::Skin4).Path(), HeroPath(4));
    try {
        // Skin7 isn't in the list, so the call must throw; ADD_FAILURE is reached only if it
        // returns.
        game::SkinManager::GetSkin(SkinType::Skin7);
        ADD_FAILURE() << "no throw";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Skin Skin7 doesn't contains in SkinManager");
    }
    Frames(1);
    EXPECT_EQ(runtime->FindObjectsOfType<PlayerController>(true).size(), 0u)
        << "reading the skins leaves no hero behind";
}

TEST_F(HeroRegistryTest, SideHeroesWearDistinctSkinsNoneTheMainHerosAndHangAroundTheSpawn) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        // The old runtime is destroyed before the next is built, so the two don't exist side by
        // side. The scene and the physics world belong to the runtime and are set up anew, and
        // MakeRegistry refreshes the general and camera pointers.
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
        runtime->CreateScene("level");
        runtime->AddSubsystem<engine::PhysicsWorld>(engine::PhysicsSettings{});
        engine::Random::InitState(seed);
        MakeRegistry();
        // Seeds 1 to 6 give main skins 1, 2, 3, 4, 0, 1, so each of the five serves as main, and
        // four are left for three side heroes.
        const int mainSkin = int(seed % 5);
        MakeSpawner(mainSkin, 3, {10, 0, 0});
        Frames(1);  // the spawner starts
        const auto heroesNow = general->PlayerControllers();
        ASSERT_EQ(heroesNow.size(), 4u);
        EXPECT_EQ(int(heroesNow[0]->SkinType()), mainSkin);
        std::set<int> skins;
        for (size_t i = 1; i < heroesNow.size(); ++i) {
            skins.insert(int(heroesNow[i]->SkinType()));
            // Measured from the spawn at x = 10, not from the origin. The scale range of 2 to 4
            // caps the length at 4, with 1e-4 for rounding.
            const Vector3 offset = heroesNow[i]->transform()->Position() - Vector3(10, 0, 0);
            EXPECT_EQ(offset.z, 0);
            EXPECT_LE(glm::length(offset), 4.0f + 1e-4f);
            const Vector3 web = GeneralObjects::ShooterOf(heroesNow[i])->transform()->Position();
            EXPECT_EQ(web, heroesNow[i]->transform()->Position() + Vector3(0, 12, 0));
            const float hanging = HangingDistance(heroesNow[i]);
            EXPECT_TRUE(hanging == 1 || hanging == 2 || hanging == 3)
                << "a whole number of the range: " << hanging;
        }
        EXPECT_EQ(skins.size(), 3u) << "no two side heroes share a skin";
        EXPECT_EQ(skins.count(mainSkin), 0u) << "none wears the main hero's skin";
        EXPECT_EQ(camera->TargetTransform(), menuView) << "the camera waits at the menu view";
    }
}

TEST_F(HeroRegistryTest, SideHeroesStopWhenTheSkinsRunOut) {
    MakeRegistry({0, 1, 2});
    // Skins 1 and 2 remain once the main hero takes 0, so five requested side heroes become two
    // and the list holds 3.
    MakeSpawner(0, 5);
    Frames(1);
    EXPECT_EQ(general->PlayerControllers().size(), 3u);
    EXPECT_TRUE(log.Contains("only 2 of 5 side heroes", engine::LogLevel::Warning));
}

TEST_F(HeroRegistryTest, SpawnerHidesItsMarkAndTheCameraTurnsToTheHeroWhenPlayBegins) {
    MakeRegistry();
    game::PlayerSpawner* spawner = MakeSpawner(1, 0, {2, 2, 0});
    EXPECT_EQ(game::PlayerSpawner::Instance(), spawner);
    panel = GameObject::Create("InputPanel")->AddComponent<game::InputPanel>();
    GameObject* lc = Dormant("GameController");
    level = lc->AddComponent<game::LevelController>();
    lc->AddComponent<game::GameController>();
    lc->SetActive(true);
    Frames(1);
    // The spawn mark is the one MeshRenderer this test adds, and the hero templates have none, so
    // the lookup by type finds the mark.
    EXPECT_FALSE(runtime->FindObjectOfType<engine::MeshRenderer>()->Enabled());
    // The camera was created at (0, 0, -10), so y = 3 shows that it moved to the menu view.
    EXPECT_EQ(camera->transform()->Position().x, 0) << "the camera stands at the menu view";
    EXPECT_EQ(camera->transform()->Position().y, 3);
    Touch();
    EXPECT_EQ(camera->TargetTransform(), general->PlayerController()->Hips());
}

}  // namespace
