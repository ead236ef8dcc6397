// The shipped weapons and the hero's dressing as content makes them: each weapon is held still with its
// collider off, drops into a solid body that lands on the floor, and guns have a muzzle at the barrel's
// end; every skin's hero talks with its own card's lines in the level's speech bubble.
#include <algorithm>
#include <filesystem>

#include "engine/content/ContentLibrary.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/Skins/CardManager.h"
#include "game/Units/PlayerController.h"
#include "game/Weapons/RandomPhrases.h"

#include "game/weapons/WeaponsFixture.h"

namespace unittest {
namespace {

// Runs the JSON templates of the source tree's content folder in the fixture's simulated world.
// Both fixtures make their own ContentLibrary the current one for the length of a test and load
// prefabs through it. The weapon test takes each prefab through one order: held under a hand,
// waited on, dropped, waited on again, with the height read after each wait. The hero test fills a
// CardManager with the skin cards first, then takes each hero from spawn through speech to death.
class ShippedWeapons : public WeaponsTest {
protected:
    void SetUp() override { engine::ContentLibrary::SetCurrent(&library); }
    // TearDown runs before the fixture's members are destroyed, so the current pointer is cleared
    // while `library` still exists.
    void TearDown() override { engine::ContentLibrary::SetCurrent(nullptr); }

    engine::ContentLibrary library{std::filesystem::path(RAGLINE_SOURCE_DIR) / "content"};
};

TEST_F(ShippedWeapons, AreHeldStillAndDropOntoTheFloorAsSolidBodies) {
    world->SetGravity({0, -9.81f, 0});
    auto* floor = engine::GameObject::Create("Floor");
    // Centred on the origin, the box spans x from -30 to 30 and its top face is at y = 0.5, the
    // height the landing checks use.
    floor->AddComponent<engine::BoxCollider>()->SetSize({60, 1, 10});
    struct Case {
        const char* path;
        float muzzleReach;  // how far ahead of the grip shots leave; 0 for a weapon that doesn't shoot
    };
    // The bomb is thrown from its own centre, just ahead of the fist.
    const Case cases[] = {{"templates/weapons/Knuckles.json", 0},
                          {"templates/weapons/Bat.json", 0},
                          {"templates/weapons/Knife.json", 0},
                          {"templates/weapons/Rifle.json", 0.3f},
                          {"templates/weapons/PlasmaGun.json", 0.3f},
                          {"templates/weapons/BombBag.json", 0.3f},
                          {"templates/weapons/Bomb.json", 0.1f},
                          {"templates/weapons/BossRifle.json", 0.3f},
                          {"templates/weapons/BossSniperRifle.json", 0.3f}};
    // Nine hands 6 units apart stand at x = -24, -18 and so on to 24, so all are above the floor
    // and clear of the weapons dropped earlier, which stay in the world.
    float x = -24;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Opened anew for each weapon and before loading, so the error count covers this prefab's
        // load and instantiation alone.
        engine::LogCapture log;
        auto* hand = engine::GameObject::Create("Hand");
        hand->transform()->SetPosition({x, 3, 0});
        x += 6;
        engine::Prefab prefab = library.LoadPrefab(c.path);
        ASSERT_TRUE(prefab);
        engine::GameObject* go = engine::Instantiate(prefab, hand->transform());
        auto* weapon = go ? go->GetComponent<game::WeaponStaff>() : nullptr;
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        ASSERT_NE(weapon->GetCollider(), nullptr);
        ASSERT_NE(weapon->Body(), nullptr);
        EXPECT_FALSE(weapon->GetCollider()->Enabled());
        EXPECT_TRUE(weapon->Body()->IsKinematic());
        // Half a second of free fall would cover about 1.2 units (0.5 * 9.81 * 0.25), far more
        // than the tolerance below.
        Wait(0.5f);
        EXPECT_NEAR(weapon->transform()->Position().y, 3, 1e-4f) << "a held weapon stays in the hand";

        engine::Transform* muzzle = weapon->ShootStansform();
        EXPECT_EQ(muzzle != nullptr, c.muzzleReach > 0);
        if (muzzle) {
            EXPECT_EQ(muzzle->Parent(), weapon->transform());
            EXPECT_GT(glm::length(muzzle->Position() - weapon->transform()->Position()), c.muzzleReach)
                << "shots leave from the weapon's far end, not the grip";
        }

        // The floor's top is 2.5 units below the hand, about 0.7 s of free fall, so 3 s leaves
        // time to settle. A weapon that was not released would still be at y = 3 and fail the
        // upper bound.
        weapon->Drop(nullptr);
        Wait(3);
        const float y = weapon->transform()->Position().y;
        EXPECT_GT(y, 0.5f) << "it lands on the floor instead of falling through";
        EXPECT_LT(y, 1.5f) << "it falls";
    }
}

class ShippedHero : public WeaponsTest {
protected:
    void SetUp() override { engine::ContentLibrary::SetCurrent(&library); }
    void TearDown() override { engine::ContentLibrary::SetCurrent(nullptr); }

    engine::ContentLibrary library{std::filesystem::path(RAGLINE_SOURCE_DIR) / "content"};
};

TEST_F(ShippedHero, EverySkinTalksWithItsCardsLinesAndGreysWhenItDies) {
    const char* skins[] = {"DefaultHero", "Skin1", "Skin2", "Skin3"};
    std::vector<engine::Asset<game::SkinCard>> cards;
    for (const char* skin : skins) {
        cards.push_back(library.LoadAsset<game::SkinCard>(std::string("cards/") + skin + ".json"));
        ASSERT_TRUE(cards.back()) << skin;
        EXPECT_FALSE(cards.back()->Phrases.empty()) << skin;
    }
    {
        auto* go = engine::GameObject::Create("Cards");
        // The cards are assigned while the batch is in scope; it ends with the block, before the
        // first hero is instantiated.
        engine::Runtime::AwakeBatch batch;
        auto* manager = go->AddComponent<game::CardManager>();
        SetField(static_cast<engine::Component*>(manager), "_androidSkinCards", cards);
    }
    for (const char* skin : skins) {
        SCOPED_TRACE(skin);
        engine::Prefab prefab = library.LoadPrefab(std::string("templates/heroes/") + skin + ".json");
        ASSERT_TRUE(prefab);
        engine::GameObject* go = engine::Instantiate(prefab, {0, 5, 0}, engine::Quaternion(1, 0, 0, 0));
        auto* hero = go->GetComponentInChildren<game::PlayerController>();
        auto* bubble = go->GetComponentInChildren<game::RandomPhrases>();
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(bubble, nullptr);
        auto* text = bubble->GetComponentInChildren<engine::Text>(true);
        ASSERT_NE(text, nullptr);
        Step();
        EXPECT_TRUE(bubble->Talking());
        const std::vector<std::string>& lines =
            game::CardManager::Instance()->GetCard(hero->SkinType()).Phrases;
        std::string said;
        // Steps until the bubble first shows text, 1000 steps at most. If it stays silent, `said`
        // is still empty and is looked up among the card's lines like any other text.
        for (int i = 0; i < 20 * 50 && said.empty(); ++i) {
            Step();
            said = text->GetText();
        }
        EXPECT_NE(std::find(lines.begin(), lines.end(), said), lines.end()) << "said: " << said;

        auto* skinMesh = go->GetComponentInChildren<engine::MeshRenderer>();
        ASSERT_NE(skinMesh, nullptr);
        hero->Kill();
        // Read before the next step, so Kill itself must change the colour. Grey means equal red,
        // green and blue, whatever the brightness.
        const engine::Color c = skinMesh->GetColor();
        EXPECT_FLOAT_EQ(c.r, c.g);
        EXPECT_FLOAT_EQ(c.g, c.b);
        Step();
        EXPECT_EQ(go->GetComponentInChildren<game::RandomPhrases>(true), nullptr)
            << "the bubble goes with the hero";
        engine::Object::Destroy(go);
        Step();
    }
}

}  // namespace
}  // namespace unittest
