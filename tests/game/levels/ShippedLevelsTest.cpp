// The level scenes the game ships, loaded from the repository's content: each must hold what a level
// needs to be played on its own, with nothing in the hero's way at the start.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/BController/BehaviourController.h"
#include "game/Effects/EffectType.h"
#include "game/Effects/EffectsManager.h"
#include "game/Finish/FinishGirl.h"
#include "game/Finish/Prison.h"
#include "game/GameManager/GameController.h"
#include "game/GameManager/GeneralObjects.h"
#include "game/GameManager/LevelController.h"
#include "game/GameManager/PlayerSpawner.h"
#include "game/HitSystem/Destructable.h"
#include "game/HitSystem/UnitLayers.h"
#include "game/Inputs/GameplayLinks.h"
#include "game/Inputs/InputPanel.h"
#include "game/Move/WebShooter.h"
#include "game/Progress/CollectableCurrency.h"
#include "game/TimeControll/EnemyFixedZ.h"
#include "game/Traps/ButtonBehaviour.h"
#include "game/Traps/DoorsBeahviour.h"
#include "game/Traps/Fire.h"
#include "game/Traps/GloveTrap.h"
#include "game/Traps/PingPongTrap.h"
#include "game/Traps/Pusher.h"
#include "game/Traps/TrapDamager.h"
#include "game/Traps/TrapFiregun.h"
#include "game/Traps/TrapTesla.h"
#include "game/Units/Behavior/EnemyBalanceEvent.h"
#include "game/Units/PlayerController.h"
#include "game/Units/StrongEnemy.h"
#include "game/gamemanager/LevelTestSupport.h"

namespace {

/// The regular levels the build ships, numbered from 1.
constexpr int kDesignedLevels = 20;

class ShippedLevels : public leveltest::LevelTest, public ::testing::WithParamInterface<int> {
protected:
    ShippedLevels() {
        library = std::make_unique<engine::ContentLibrary>(std::string(RAGLINE_SOURCE_DIR) + "/content");
        engine::ContentLibrary::SetCurrent(library.get());
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
        // used in a constructor.
        EXPECT_TRUE(library->LoadBuild());
        runtime->SetSceneLoader(library->Loader());
    }
    ~ShippedLevels() override {
        // This body runs before the library member is freed, so the global pointer is cleared
        // while the library still exists.
        engine::ContentLibrary::SetCurrent(nullptr);
        game::GameplayLinks::Reset();
    }

    // Returns build indices, not level numbers. With the start scene at index 0 and three regular
    // scenes behind it, the result is {1, 2, 3}.
    std::vector<int> Levels() const {
        std::vector<int> levels;
        for (size_t i = 0; i < library->Scenes().size(); ++i)
            if (library->Scenes()[i].kind == "regular") levels.push_back(static_cast<int>(i));
        return levels;
    }

    /// The build index of the test's level (its number is the parameter): -1 when the build has none.
    int Index() const {
        const std::string name = "Level" + std::to_string(GetParam());
        for (size_t i = 0; i < library->Scenes().size(); ++i)
            if (library->Scenes()[i].name == name) return static_cast<int>(i);
        return -1;
    }
    /// Loads the test's level and runs its first frames.
    void Load(int frames) {
        ASSERT_GE(Index(), 0) << "no scene Level" << GetParam() << " in the build";
        ASSERT_TRUE(runtime->LoadSceneNow(Index()));
        Frames(frames);
    }

    // Searches upwards from the collider, so a limb deep inside the hero counts as well. Either
    // component is enough.
    static bool PartOfAHero(engine::Collider* c) {
        return c->GetComponentInParent<game::PlayerController>() ||
               c->GetComponentInParent<game::WebShooter>();
    }

    std::unique_ptr<engine::ContentLibrary> library;
};

TEST_P(ShippedLevels, StandsInTheBuildAsARegularLevelAfterTheBossScenes) {
    // The level sequence numbers the regular scenes that follow the boss scenes, in build order.
    const auto& scenes = library->Scenes();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[0].kind, "start");
    const std::vector<int> levels = Levels();
    ASSERT_EQ(levels.size(), static_cast<size_t>(kDesignedLevels));
    for (size_t n = 0; n < levels.size(); ++n) {
        EXPECT_EQ(scenes[static_cast<size_t>(levels[n])].name, "Level" + std::to_string(n + 1));
        if (n > 0) {
            EXPECT_EQ(levels[n], levels[n - 1] + 1) << "the levels stand together";
        }
    }
    int lastBoss = -1;
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].kind == "boss") lastBoss = static_cast<int>(i);
    EXPECT_EQ(levels.front(), lastBoss + 1) << "level 1 comes right after the boss scenes";
    EXPECT_EQ(Index(), levels[static_cast<size_t>(GetParam() - 1)]);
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
    // Goes through the entries one by one so that a failure prints the message itself. Warnings
    // are let through.
    for (const engine::LogEntry& e : log.Entries())
        EXPECT_NE(e.level, engine::LogLevel::Error) << e.message;
}

TEST_P(ShippedLevels, RestartLeavesNothingOfTheOldLevelBehind) {
    // Anything that survives scene loads takes its whole object tree along; a level's systems must not.
    Load(3);
    game::LevelController* level = game::GameController::CurrentLevel();
    ASSERT_NE(level, nullptr);
    // By id: the new controller may well take the freed one's address.
    const uint64_t before = level->InstanceId();
    level->RestartLevel();
    Frames(2);
    EXPECT_EQ(runtime->FindObjectsOfType<game::GameController>(true).size(), 1u);
    EXPECT_EQ(runtime->FindObjectsOfType<game::PlayerController>(true).size(),
              game::GeneralObjects::Instance()->PlayerControllers().size());
    game::LevelController* again = game::GameController::CurrentLevel();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->InstanceId(), before);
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
    // With anchors 12 units up, the loop runs from 0 to 10 and tests eleven spheres. At radius 1.5
    // and one unit apart they overlap, so no gap is left along the path. Triggers are ignored
    // because they stop nobody.
    for (float up = 0; up <= game::GeneralObjects::kWebHeight - 2; up += 1)
        for (engine::Collider* c : engine::Physics::OverlapSphere(spawn + engine::Vector3(0, up, 0), 1.5f,
                                                                  engine::LayerMask::AllLayers,
                                                                  engine::QueryTriggerInteraction::Ignore))
            EXPECT_TRUE(PartOfAHero(c)) << c->gameObject()->Name() << " stands " << up << " above the spawn";
}

TEST_P(ShippedLevels, OffersBanknotesAndAKeyInTheOpenAndApart) {
    // Money to pick up on the way and a key worth a detour. Each stands in the open (a pick-up inside
    // a piece can't be reached) and apart from the others: a taken one is remembered by its place,
    // and a stored place takes away every pick-up within a metre of it.
    Load(1);
    std::vector<game::CollectableCurrency*> pickUps = runtime->FindObjectsOfType<game::CollectableCurrency>();
    int banknotes = 0, keys = 0;
    for (game::CollectableCurrency* p : pickUps) {
        const engine::Vector3 at = p->transform()->Position();
        SCOPED_TRACE(p->gameObject()->Name());
        EXPECT_GT(p->Count(), 0);
        (p->GetCurrencyType() == game::CurrencyType::Banknote ? banknotes : keys) += 1;
        EXPECT_FLOAT_EQ(at.z, 0) << "in the play plane";
        for (engine::Collider* c : engine::Physics::OverlapSphere(at, 0.8f, engine::LayerMask::AllLayers,
                                                                  engine::QueryTriggerInteraction::Ignore))
            EXPECT_TRUE(PartOfAHero(c)) << "inside " << c->gameObject()->Name();
        for (game::CollectableCurrency* other : pickUps)
            if (other != p) {
                EXPECT_GE(glm::length(other->transform()->Position() - at), 1.5f) << other->gameObject()->Name();
            }
    }
    EXPECT_GE(banknotes, 3);
    EXPECT_GE(keys, 1);
}

TEST_P(ShippedLevels, EveryEffectTypeShowsParticles) {
    Load(2);
    game::EffectsManager* effects = game::EffectsManager::Instance();
    ASSERT_NE(effects, nullptr);
    // Relies on the effect types being numbered from 0 without gaps.
    for (int t = 0; t < game::kEffectTypeCount; ++t) {
        const auto type = static_cast<game::EffectType>(t);
        SCOPED_TRACE(game::EffectTypeName(type));
        engine::GameObject* effect = effects->CreateEffect(type, {1, 2, 0});
        ASSERT_NE(effect, nullptr);
        Frames(3);
        EXPECT_TRUE(effect->ActiveInHierarchy());
        // Summed over all systems of the effect, so one that emits is enough and the others may
        // still be empty after three frames.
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
        // Climbs from the collider to the nearest object whose name begins with the prefix; rfind
        // from position 0 matches only at the start. A collider on a child named "Mesh" under
        // "NonStickyBlock" is found one step up. Reaching the root without a match means the
        // collider is not part of an icy piece.
        while (t && t->gameObject()->Name().rfind("NonSticky", 0) != 0)
            t = t->Parent();
        if (!t) continue;
        // Counts colliders, so a piece with three of them adds three.
        ++pieces;
        EXPECT_EQ(c->gameObject()->Layer(), game::UnitLayers::NotSticky) << c->gameObject()->Name();
    }
    // Without this the test would pass unnoticed if no name matched the prefix any more.
    EXPECT_GT(pieces, 0) << "every level has icy pieces to keep clear of";
}

/// The whole run of levels at once: what each holds, loaded as the game loads it.
class ShippedLevelSet : public ShippedLevels {
protected:
    /// Loads the level of build index `index` and runs its first frames.
    void LoadIndex(int index, int frames) {
        ASSERT_TRUE(runtime->LoadSceneNow(index));
        Frames(frames);
    }
    template <class T>
    std::vector<T*> All() const {
        return runtime->FindObjectsOfType<T>();
    }
};

TEST_F(ShippedLevelSet, EveryKindOfEnemyAndTrapHasAtLeastTwoLevels) {
    // What a level holds, by the kinds a player learns: a jet of fire stands alone, the turning
    // flamethrower carries its own.
    std::map<std::string, std::set<std::string>> levelsWith;
    for (int index : Levels()) {
        const std::string name = library->Scenes()[static_cast<size_t>(index)].name;
        SCOPED_TRACE(name);
        LoadIndex(index, 2);
        for (game::StrongEnemy* e : All<game::StrongEnemy>())
            levelsWith[e->gameObject()->Name()].insert(name);
        for (game::Fire* f : All<game::Fire>())
            if (!f->GetComponentInParent<game::TrapFiregun>()) levelsWith["fire jet"].insert(name);
        if (!All<game::TrapFiregun>().empty()) levelsWith["flamethrower"].insert(name);
        if (!All<game::TrapTesla>().empty()) levelsWith["tesla sparks"].insert(name);
        if (!All<game::GloveTrap>().empty()) levelsWith["glove puncher"].insert(name);
        if (!All<game::PingPongTrap>().empty()) levelsWith["sliding saw"].insert(name);
        if (!All<game::Pusher>().empty()) levelsWith["bumper"].insert(name);
        if (!All<game::ButtonBehaviour>().empty() && !All<game::DoorsBeahviour>().empty())
            levelsWith["button and doors"].insert(name);
        if (!All<game::Destructable>().empty()) levelsWith["shelf"].insert(name);
        if (game::PlayerSpawner::Instance() &&
            game::GeneralObjects::Instance()->PlayerControllers().size() > 1)
            levelsWith["side heroes"].insert(name);
    }
    for (const char* kind : {"MeleeEnemy", "RifleEnemy", "PlasmaEnemy", "BomberEnemy", "fire jet",
                             "flamethrower", "tesla sparks", "glove puncher", "sliding saw", "bumper",
                             "button and doors", "shelf", "side heroes"})
        EXPECT_GE(levelsWith[kind].size(), 2u)
            << kind << " in " << ::testing::PrintToString(levelsWith[kind]);
}

TEST_F(ShippedLevelSet, TheAnimatedSawRunsRoundItsBlockAndHurtsAsItGoes) {
    // The saw's animated state marks it busy while it plays; the saw's hurting part rides the clip.
    int saws = 0;
    for (int index : Levels()) {
        const std::string name = library->Scenes()[static_cast<size_t>(index)].name;
        LoadIndex(index, 2);
        for (engine::Animator* animator : All<engine::Animator>()) {
            if (!animator->HasParameter("IsFree")) continue;
            SCOPED_TRACE(name);
            ++saws;
            EXPECT_FALSE(animator->GetBool("IsFree")) << "the running saw's state did not mark it busy";
            game::TrapDamager* blade = animator->gameObject()->GetComponentInChildren<game::TrapDamager>();
            ASSERT_NE(blade, nullptr);
            const engine::Vector3 before = blade->transform()->Position();
            Frames(60);
            EXPECT_GT(glm::distance(blade->transform()->Position(), before), 1.0f) << "the saw stands still";
            EXPECT_FALSE(animator->GetBool("IsFree"));
        }
    }
    EXPECT_GE(saws, 2);
}

TEST_F(ShippedLevelSet, EnemiesKeepTheirDepthOnceTheirBalanceGoesAndSomeLevelHurtsThemOnContact) {
    int barriers = 0, enemies = 0;
    for (int index : Levels()) {
        const std::string name = library->Scenes()[static_cast<size_t>(index)].name;
        SCOPED_TRACE(name);
        LoadIndex(index, 2);
        for (game::StrongEnemy* e : All<game::StrongEnemy>()) {
            ++enemies;
            auto* wiring = e->GetComponent<game::EnemyBalanceEvent>();
            ASSERT_NE(wiring, nullptr) << e->gameObject()->Name() << " never hears that its balance is lost";
            EXPECT_GE(wiring->Wired(), 1) << e->gameObject()->Name();
            EXPECT_NE(e->GetComponentInChildren<game::EnemyFixedZ>(), nullptr) << e->gameObject()->Name();
        }
        for (engine::Collider* c : All<engine::Collider>())
            if (c->gameObject()->Layer() == game::UnitLayers::HurtsEnemies) ++barriers;
    }
    EXPECT_GT(enemies, 0);
    EXPECT_GE(barriers, 2) << "pieces that hurt enemies and stop bullets";
}

TEST_F(ShippedLevelSet, AnEnemyThatLosesItsBalanceIsHeldInThePlayPlaneAndFallsToTheNextBlow) {
    // Level 6's brawlers stand on the ledge before the cage. The ground check's verdict, written as it
    // writes it, takes the graph into its balance node; the call wired there tells the enemy.
    int level6 = -1;
    for (int index : Levels())
        if (library->Scenes()[static_cast<size_t>(index)].name == "Level6") level6 = index;
    ASSERT_GE(level6, 0);
    LoadIndex(level6, 2);
    const auto enemies = All<game::StrongEnemy>();
    ASSERT_GE(enemies.size(), 2u);
    game::StrongEnemy* falling = enemies[0];
    game::StrongEnemy* standing = enemies[1];
    int heard = 0;
    falling->BalancelIsLost.Subscribe(nullptr, [&heard](game::Unit*) { ++heard; });
    auto* hips = falling->GetComponentInChildren<game::EnemyFixedZ>();
    auto* otherHips = standing->GetComponentInChildren<game::EnemyFixedZ>();
    ASSERT_NE(hips, nullptr);
    ASSERT_NE(otherHips, nullptr);
    const float depth = hips->transform()->Position().z;
    falling->GetComponent<game::BehaviourController>()->SetBool("BalanceIsLost", true);
    Frames(2);
    EXPECT_EQ(heard, 1) << "the balance node was entered without the enemy hearing of it";
    EXPECT_TRUE(falling->IsAlive());
    EXPECT_EQ(falling->CurrentHealth(), 0) << "after its balance goes the next accepted blow kills it";
    // A ragdoll knocked sideways drifts out of the plane; this one is put back every physics step.
    for (game::EnemyFixedZ* h : {hips, otherHips})
        if (auto* body = h->GetComponent<engine::Rigidbody>(); body && !body->IsKinematic())
            body->SetVelocity({0, 0, 6});
    Frames(30);
    EXPECT_NEAR(hips->transform()->Position().z, depth, 0.05f);
    EXPECT_TRUE(standing->IsAlive());
    EXPECT_GT(standing->CurrentHealth(), 0) << "the other brawler kept its feet and its health";
}

TEST_F(ShippedLevelSet, AShutInCageCanBeReachedOnlyThroughItsOpenedDoor) {
    // Webs are cast in the play plane and a little in front of it; from every side but the door's the
    // way to the cage meets the room's icy walls (a web springs back) or the floor below it.
    int rooms = 0;
    for (int index : Levels()) {
        const std::string name = library->Scenes()[static_cast<size_t>(index)].name;
        LoadIndex(index, 2);
        game::Prison* prison = game::GeneralObjects::Instance()->Prison();
        ASSERT_NE(prison, nullptr);
        game::DoorsBeahviour* door = nullptr;
        for (game::DoorsBeahviour* d : All<game::DoorsBeahviour>())
            if (glm::length(engine::Vector2(d->transform()->Position() - prison->transform()->Position())) <
                8)
                door = d;
        if (!door) continue;
        SCOPED_TRACE(name);
        ++rooms;
        const engine::Vector3 cage = prison->transform()->Position();  // the middle of the cage
        auto firstHit = [&](const engine::Vector3& from) -> engine::Collider* {
            engine::RaycastHit hit;
            const engine::Vector3 d = cage - from;
            if (!engine::Physics::Raycast(from, glm::normalize(d), hit, glm::length(d), ~(1 << 28)))
                return nullptr;
            return hit.collider;
        };
        auto reachesCage = [&](engine::Collider* c) { return c && c->GetComponentInParent<game::Prison>(); };
        for (float depth : {0.0f, -1.5f, -2.5f})
            for (int a = 0; a < 24; ++a) {
                const float angle = glm::radians(15.0f * static_cast<float>(a));
                const engine::Vector3 from =
                    cage + engine::Vector3(std::cos(angle) * 12, std::sin(angle) * 12, depth);
                engine::Collider* hit = firstHit(from);
                EXPECT_FALSE(reachesCage(hit)) << "a web from " << from.x << ", " << from.y << ", " << from.z
                                               << " reaches the cage past the shut room";
            }
        // Once open, a web through the doorway reaches it.
        const engine::Vector3 doorway = door->transform()->Position() + engine::Vector3(0, 1.6f, 0);
        door->Open();
        Frames(2);
        const engine::Vector3 outside = doorway + glm::normalize(doorway - cage) * 3.0f;
        EXPECT_TRUE(reachesCage(firstHit(outside))) << "the open doorway does not lead to the cage";
    }
    EXPECT_GE(rooms, 2);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevels, ::testing::Range(1, kDesignedLevels + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
