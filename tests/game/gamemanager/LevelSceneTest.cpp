/*
 * Plays the level flow from JSON content instead of objects built in code, so that loading,
 * references by id and templates are tested together with the rules. The fixture writes a small
 * content folder, opens it as the current library and gives its loader to the runtime. Each test
 * then loads scene 0, runs a frame, and reaches the loaded parts through their static accessors,
 * because no pointers exist from building them. Touches, damage and falling bodies drive the level
 * to its end.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ContentLibrary.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/Effects/EffectsManager.h"
#include "game/Finish/PrisonElement.h"
#include "game/GameManager/PlayerSpawner.h"
#include "game/GameManager/TrashCollector.h"
#include "game/gamemanager/LevelFlowFixture.h"

using engine::GameObject;

namespace {

// A level scene written as content: every level-flow component with its fields by their content names.
const char* kScene = R"({"scene": "Level", "kind": "regular", "objects": [
  {"id": 1, "name": "GameController", "components": [{"type": "LevelController", "id": 2}, {"type": "GameController", "id": 3}]},
  {"id": 4, "name": "GeneralObjects", "components": [{"type": "GeneralObjects", "id": 5}]},
  {"id": 6, "name": "Time", "components": [{"type": "TimeController", "id": 7, "_defaultTimeScale": 1, "_fixedUpdateTime": 0.02}]},
  {"id": 8, "name": "Camera", "position": [0, 0, -20], "components": [{"type": "CameraController", "id": 9, "_moveSpeed": 10}]},
  {"id": 10, "name": "Trash", "components": [{"type": "TrashCollector", "id": 11}]},
  {"id": 12, "name": "InputPanel", "components": [{"type": "InputPanel", "id": 13}]},
  {"id": 14, "name": "Effects", "components": [{"type": "GameEfectsManager", "id": 15, "_hitEffectPool": {"ref": 17}}],
   "children": [{"id": 16, "name": "HitPool", "components": [
     {"type": "Pool", "id": 17, "_elementsTemplate": {"template": "templates/Spark.json"}, "_startSize": 2}]}]},
  {"id": 20, "name": "Prison", "position": [10, 0, 0], "components": [
     {"type": "BoxCollider", "id": 21, "size": [2, 3, 2]},
     {"type": "Prison", "id": 22, "_maxHealh": 2, "_minimalDamage": 1, "_cell": {"ref": 23}, "_foolr": {"ref": 27},
      "_insideObjects": [{"ref": 28}]},
     {"type": "PrisonInitializer", "id": 32}],
   "children": [
     {"id": 23, "name": "Cell", "children": [
       {"id": 24, "name": "Bar", "components": [{"type": "Rigidbody", "id": 25}, {"type": "BoxCollider", "id": 26, "size": [0.2, 3, 0.2]},
                                              {"type": "PrisonElement", "id": 33}]}]},
     {"id": 34, "name": "Floor", "position": [0, -1.5, 0], "components": [{"type": "BoxCollider", "id": 27, "isTrigger": true}]},
     {"id": 28, "name": "Captive", "components": [{"type": "FinishGirl", "id": 29, "_cameraTransform": {"ref": 30}}],
      "children": [{"id": 30, "name": "Captive view", "position": [0, 1, -8]}]}]},
  {"id": 40, "name": "Spawner", "components": [{"type": "PlayerSpawner", "id": 41, "_spawnPosition": {"ref": 43},
      "_cameraMainMenuTrasform": {"ref": 44}, "_defaultPlayerControllerTemplate": {"template": "templates/Hero.json"}}],
   "children": [{"id": 42, "name": "Spawn mark", "position": [-5, 2, 0], "components": [{"type": "MeshRenderer", "id": 43}]},
                {"id": 44, "name": "Menu view", "position": [0, 4, -20]}]},
  {"id": 50, "name": "Kill volume", "position": [0, -30, 0], "components": [
     {"type": "BoxCollider", "id": 51, "size": [100, 2, 10], "isTrigger": true}, {"type": "Destroyer", "id": 52}]}
]})";

// Owns the folder and the library for one test. The folder exists before the library opens it and
// is deleted after the library stops being current.
class LevelSceneTest : public leveltest::LevelTest {
protected:
    LevelSceneTest() {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        root = std::filesystem::temp_directory_path() / ("ragline_level_scene_" + std::to_string(::getpid()));
        // The folders must come first: an output stream does not create them, and writing to a
        // file that failed to open is silently dropped.
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "templates");
        Write("build.json", R"({"scenes": ["scenes/Level.json"]})");
        Write("scenes/Level.json", kScene);
        Write("templates/Spark.json",
              R"({"template": "Spark", "root": {"id": 1, "name": "Spark", "components": [
            {"type": "ParticleSystem", "id": 2}, {"type": "SimpleEffect", "id": 3, "_returnToPoolTime": 0.4}]}})");
        Write("templates/Hero.json", R"({"template": "Hero", "root": {"id": 1, "name": "Hero", "components": [
            {"type": "PlayerController", "id": 2, "_hips": {"ref": 3}, "_maxHealh": 3}],
            "children": [{"id": 3, "name": "Hips", "position": [0, 1, 0]}]}})");
        library = std::make_unique<engine::ContentLibrary>(root);
        engine::ContentLibrary::SetCurrent(library.get());
        // An ASSERT cannot be used in a constructor because it returns from the function, so a
        // failed load is recorded here and the tests assert again when they load the scene.
        EXPECT_TRUE(library->LoadBuild());
        runtime->SetSceneLoader(library->Loader());
    }
    ~LevelSceneTest() override {
        // The current library is held as a plain pointer to the object owned below, so it is
        // cleared before that object goes away.
        engine::ContentLibrary::SetCurrent(nullptr);
        game::GameplayLinks::Reset();
        std::error_code ec;
        // The error code overload reports file system errors without throwing, which matters in a
        // destructor.
        std::filesystem::remove_all(root, ec);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }
    static void Touch() { game::InputPanel::Instance()->Tap.Invoke(game::InputData{}); }

    std::filesystem::path root;
    std::unique_ptr<engine::ContentLibrary> library;
    engine::EventLog::Capture events;
};

TEST_F(LevelSceneTest, TheContentSceneChecksCleanAndPlaysFromTouchToWinThenRestarts) {
    // CheckAll returns a list of problems; an empty one means that the scene and both templates
    // passed.
    EXPECT_TRUE(library->CheckAll().empty());
    ASSERT_TRUE(runtime->LoadSceneNow(0));
    Frames(1);
    game::GeneralObjects* general = game::GeneralObjects::Instance();
    ASSERT_NE(general, nullptr);
    game::PlayerController* hero = general->PlayerController();
    ASSERT_NE(hero, nullptr) << "the spawner placed the default hero";
    // The expected position is that of the object "Spawn mark", which the spawner refers to
    // through its mesh renderer.
    EXPECT_EQ(hero->transform()->Position(), engine::Vector3(-5, 2, 0));
    game::CameraController* camera = general->CameraController();
    ASSERT_NE(camera, nullptr);
    // Until the first touch the camera stays on the menu view; the touch below hands it to the
    // hero's hips.
    EXPECT_EQ(camera->TargetTransform()->gameObject()->Name(), "Menu view");
    game::LevelController* level = game::GameController::CurrentLevel();
    ASSERT_NE(level, nullptr);

    Touch();
    EXPECT_TRUE(level->LevelIsStarted);
    EXPECT_EQ(camera->TargetTransform(), hero->Hips());

    GameObject* spark = game::EffectsManager::Instance()->CreateEffect(game::EffectType::Hit, {1, 1, 0});
    ASSERT_NE(spark, nullptr);
    // A spark taken from the pool is moved under the trash node, away from the pool object it was
    // made for.
    EXPECT_EQ(spark->transform()->Parent(), game::TrashCollector::Node());

    game::Prison* prison = general->Prison();
    ASSERT_NE(prison, nullptr);
    // The bar is fetched before the cage breaks, so the later check follows this same object to
    // its new parent.
    game::PrisonElement* bar = prison->Elements().at(0).Get();
    ASSERT_NE(bar, nullptr);
    // The scene gives the prison a health of 2 and a minimal damage of 1, so a blow of 5 breaks it
    // at once.
    prison->CheckGetDamage(5);
    EXPECT_EQ(events.Count("LevelWin"), 1);
    EXPECT_EQ(camera->TargetTransform()->gameObject()->Name(), "Captive view");
    EXPECT_EQ(bar->transform()->Parent(), game::TrashCollector::Node());
    // The captive starts as a child of the prison. A null parent shows that she was released to
    // the top of the scene, while the bar went to the trash node.
    EXPECT_EQ(general->FinishGirl()->transform()->Parent(), nullptr);
    EXPECT_FALSE(game::InputPanel::Instance()->gameObject()->ActiveSelf()) << "input ends with the level";

    // The count is taken before the restart because the load happens during the next frame;
    // exactly one more load is expected after it.
    const int loads = runtime->SceneLoadCount();
    level->RestartLevel();
    Frames(1);
    EXPECT_EQ(runtime->SceneLoadCount(), loads + 1);
    // The reload replaces the scene's objects, so the level controller has to be looked up again;
    // the old pointer must not be used past this point.
    game::LevelController* again = game::GameController::CurrentLevel();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->LevelIsStarted) << "a fresh level waits for its first touch";
    EXPECT_FALSE(again->LevelIsFinished());
    EXPECT_EQ(events.Count("LevelRestarted"), 1);
}

TEST_F(LevelSceneTest, AHeroFallingIntoTheKillVolumeLosesTheContentLevel) {
    ASSERT_TRUE(runtime->LoadSceneNow(0));
    Frames(1);
    game::PlayerController* hero = game::GeneralObjects::Instance()->PlayerController();
    ASSERT_NE(hero, nullptr);
    // The template's hips become a falling body part.
    GameObject* hips = hero->Hips()->gameObject();
    // The body and collider are added to the hips because the template has neither, and without
    // them nothing would fall or touch the trigger.
    hips->AddComponent<engine::Rigidbody>();
    hips->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    Touch();
    // The hero spawns at y = 2 and the kill volume, 2 high around y = -30, begins at y = -29. The
    // loop stops at the first loss and gives up after 300 frames, or 6 seconds, so a broken level
    // fails the test instead of hanging it.
    for (int i = 0; i < 300 && events.Count("LevelFeild") == 0; ++i)
        Frames(1);
    EXPECT_EQ(events.Count("LevelFeild"), 1);
    EXPECT_EQ(events.Count("LevelWin"), 0);
}

}  // namespace
