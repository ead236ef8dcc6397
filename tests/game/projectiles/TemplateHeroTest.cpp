// A ranged enemy shooting at the game's own hero template: its bullets hurt the hero through the
// template's body parts, one shot per attack delay, and a layer-29 wall in the way stops them.
#include <filesystem>

#include "engine/content/ContentLibrary.h"
#include "game/Units/Behavior/RangeAttack.h"

#include "game/behavior/BehaviorFixture.h"

namespace unittest {
namespace {

class TemplateHero : public BehaviorTest {
protected:
    void SetUp() override {
        engine::ContentLibrary::SetCurrent(&library);
        world->SetGravity({0, -9.81f, 0});  // the hero hangs from its web as in a level
        MakeBulletPool(1);
        engine::Prefab prefab = library.LoadPrefab("templates/heroes/DefaultHero.json");
        ASSERT_TRUE(prefab);
        engine::GameObject* go = engine::Instantiate(prefab, {0, 5, 0}, engine::Quaternion(1, 0, 0, 0));
        hero = go->GetComponentInChildren<game::PlayerController>();
        ASSERT_NE(hero, nullptr);
        game::GeneralObjects::PlaceHero(hero, {0, 5, 0});
        Built b = MakeFighter({8, 5, 0});
        ranged = AddNode<game::RangeAttack>(b.root, [](game::RangeAttack* r) {
            auto* c = static_cast<engine::Component*>(r);
            SetField(c, "_attackDelay", 0.6f);
            SetField(c, "_animationDelay", 0.1f);
            SetField(c, "_damage", 0.5f);
            SetField(c, "_attackBefereCD", true);
            SetField(c, "_bulletSpeed", 40.0f);
            SetField(c, "_bulletLifeTime", 2.0f);
        });
        MakeRegistry();
        variables->TargetPlayer.Reset(hero);
        // The web's spring swings the new hero up to its anchor; the shots come once it hangs still.
        Wait(6);
        enemyRoot = b.root;
        enemyRoot->transform()->SetPosition(hero->Hips()->Position() + engine::Vector3(6, 0, 0));
    }
    void TearDown() override { engine::ContentLibrary::SetCurrent(nullptr); }

    engine::ContentLibrary library{std::filesystem::path(RAGLINE_SOURCE_DIR) / "content"};
    game::RangeAttack* ranged = nullptr;
    engine::GameObject* enemyRoot = nullptr;
};

TEST_F(TemplateHero, BulletsHurtTheHeroOncePerShotAtTheAttackDelay) {
    const float start = hero->CurrentHealth();
    const double from = engine::Time::GameTime();
    ranged->Activate();
    Wait(2);  // shots at 0.1, 0.7, 1.3 and 1.9 s
    const auto fired = events.All("ProjectileFired");
    ASSERT_EQ(fired.size(), 4u);
    EXPECT_NEAR(fired[0]->time - from, 0.1, 0.03);
    for (size_t i = 1; i < fired.size(); ++i)
        EXPECT_NEAR(fired[i]->time - fired[i - 1]->time, 0.6, 0.03);
    Wait(0.5f);
    EXPECT_EQ(events.Count("ProjectileStruck"), 4);
    EXPECT_FLOAT_EQ(hero->CurrentHealth(), start - 4 * 0.5f);
}

TEST_F(TemplateHero, ALayer29WallInTheWayStopsTheBullets) {
    auto* wall = engine::GameObject::Create("Wall");
    wall->SetLayer(game::UnitLayers::StopsBullets);
    wall->transform()->SetPosition(hero->Hips()->Position() + engine::Vector3(3, 0, 0));
    wall->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 60, 4});
    const float start = hero->CurrentHealth();
    ranged->Activate();
    Wait(1.2f);
    EXPECT_GE(events.Count("ProjectileFired"), 2);
    EXPECT_EQ(events.Count("ProjectileStruck"), events.Count("ProjectileFired"));
    EXPECT_FLOAT_EQ(hero->CurrentHealth(), start);
    ranged->Deactivate();
    Wait(2.5f);
    EXPECT_GE(manager->BuletsPool()->ParkedCount(), 2) << "the stopped bullets park again";
}

}  // namespace
}  // namespace unittest
