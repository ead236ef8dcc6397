/*
 * Tests volumes that destroy what falls into them, the scene kind flags, and the component that
 * holds an enemy at its depth. The kill volume tests drop physics bodies from above and let frames
 * pass, so contacts come from the simulation rather than from direct calls. The runtime and the
 * captured events come from the shared level fixture.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/BonusLevel/BonusLevelController.h"
#include "game/GameManager/Destroyer.h"
#include "game/TimeControll/EnemyFixedZ.h"
#include "game/gamemanager/LevelFlowFixture.h"

using engine::GameObject;
using engine::Vector3;
using leveltest::Dormant;
using leveltest::SetField;

namespace {

class KillVolumeTest : public leveltest::LevelFlowTest {
protected:
    // The box is centred at y = -10 and 2 high, so its top is at -9. The balls start at y = -6
    // with radius 0.3 and have 2.7 units to drop.
    void MakeVolume(bool trigger) {
        GameObject* go = GameObject::Create("Kill volume");
        go->transform()->SetPosition({0, -10, 0});
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize({40, 2, 4});
        box->SetIsTrigger(trigger);
        go->AddComponent<game::Destroyer>();
    }
    /// A falling ball; as a hero's body part when `hero` is given.
    GameObject* Falling(const std::string& name, const Vector3& at, game::PlayerController* hero = nullptr) {
        GameObject* go = GameObject::Create(name);
        // Parented before it is placed, so `at` holds as a world position wherever the hero
        // stands.
        if (hero) go->transform()->SetParent(hero->transform());
        go->transform()->SetPosition(at);
        go->AddComponent<engine::Rigidbody>();
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        return go;
    }
};

TEST_F(KillVolumeTest, WhateverFallsInIsDestroyedAndAHeroFallingInDiesOnce) {
    // Destroyer has to react to trigger and solid contacts alike. Each pass gets a new runtime and
    // a cleared event log, so the counts of 1 hold for that pass alone.
    for (bool trigger : {true, false}) {
        SCOPED_TRACE(trigger ? "trigger" : "solid");
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
        runtime->CreateScene("level");
        runtime->AddSubsystem<engine::PhysicsWorld>(engine::PhysicsSettings{});
        events.Clear();
        MakeVolume(trigger);
        game::PlayerController* hero = MakeHero("Hero", {0, 0, 0});
        int died = 0;
        hero->Died.Subscribe([&](game::Unit*) { ++died; });
        const engine::Ref<GameObject> crate(Falling("Crate", {3, -6, 0}));
        const engine::Ref<GameObject> hips(Falling("Hips", {-3, -6, 0}, hero));
        Frames(80);
        EXPECT_FALSE(crate);
        EXPECT_FALSE(hips);
        EXPECT_EQ(died, 1);
        EXPECT_FALSE(hero->IsAlive());
        EXPECT_EQ(events.Count("Died"), 1);
    }
}

TEST_F(KillVolumeTest, AHeroLostInAKillVolumeLosesTheLevel) {
    MakeVolume(true);
    Build({.heroes = 1});
    Falling("Hips", {0, -6, 0}, heroes[0]);
    // Starts play while the ball is still above the volume, so the hero is lost during play.
    Touch();
    Frames(80);
    EXPECT_EQ(events.Count("LevelFeild"), 1);
}

TEST_F(KillVolumeTest, SceneKindFlagsReadAsWrittenAndDefaultToARegularLevel) {
    EXPECT_FALSE(game::BonusLevelController::CurrentIsBossLevel()) << "no controller: a regular level";
    EXPECT_FALSE(game::BonusLevelController::CurrentIsBonusLevel());
    for (auto [bonus, boss] : {std::pair{true, false}, {false, true}, {false, false}}) {
        GameObject* go = Dormant("Bonus");
        auto* c = go->AddComponent<game::BonusLevelController>();
        SetField(c, "_isBonusLevel", bonus);
        SetField(c, "_isBossLevel", boss);
        go->SetActive(true);
        EXPECT_EQ(game::BonusLevelController::Instance(), c);
        EXPECT_EQ(game::BonusLevelController::CurrentIsBonusLevel(), bonus);
        EXPECT_EQ(game::BonusLevelController::CurrentIsBossLevel(), boss);
        EXPECT_FALSE(c->BonusLevelAvilable());
        // No frame runs between passes, so the old controller has to go at once, before the next
        // one claims Instance().
        engine::Object::DestroyImmediate(go);
    }
}

TEST_F(KillVolumeTest, EnemyIsPinnedToItsDepthFromLosingItsBalanceUntilItDies) {
    GameObject* go = Dormant("Enemy", {0, 0, 2});
    auto* enemy = go->AddComponent<game::StrongEnemy>();
    auto* pin = go->AddComponent<game::EnemyFixedZ>();
    SetField(pin, "_simpleEnemy", engine::Ref<game::StrongEnemy>(enemy));
    go->SetActive(true);
    // This frame runs while the enemy is still at z = 2, the depth the pin keeps. The move to z =
    // 5 comes before balance is lost, so a result of 2 shows that the starting depth counts, not
    // the depth at the moment of the loss.
    Frames(1);
    go->transform()->SetPosition({1, 0, 5});
    Frames(2);
    EXPECT_EQ(go->transform()->Position().z, 5) << "standing enemies are not pinned";
    enemy->BalanceIsLost();
    Frames(1);
    EXPECT_EQ(go->transform()->Position(), Vector3(1, 0, 2));
    go->transform()->SetPosition({2, 1, -3});
    Frames(1);
    EXPECT_EQ(go->transform()->Position(), Vector3(2, 1, 2));
    enemy->Kill();
    go->transform()->SetPosition({2, 1, -3});
    Frames(2);
    EXPECT_EQ(go->transform()->Position().z, -3) << "a dead enemy is let go";
}

}  // namespace
