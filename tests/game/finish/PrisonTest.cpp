/*
 * Tests the cage around a captive: which blows hurt it, how often, what its breaking does, and how
 * the shaker, the health bar and a captive answer to events. A fixture builds a cage of three
 * bars, a floor and a captive, and records the health after each accepted blow in healths. Blows
 * arrive in three ways: CheckGetDamage and Hit apply at once, while OnCollisionEnter also asks for
 * a hero body part and an open time lock. Impacts start to count at 2 seconds of game time, so
 * tests that need one to land run frames up to that point first.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/ContentLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/Effects/Confetti.h"
#include "game/Finish/FinishGirl.h"
#include "game/Finish/Prison.h"
#include "game/Finish/PrisonElement.h"
#include "game/Finish/PrisonInitializer.h"
#include "game/Finish/PrisonShaker.h"
#include "game/GameManager/TrashCollector.h"
#include "game/HitSystem/HPBar.h"
#include "game/HitSystem/HitData.h"
#include "game/HitSystem/UnitLayers.h"
#include "game/gamemanager/LevelFlowFixture.h"

using engine::GameObject;
using engine::Vector3;
using game::Prison;
using game::PrisonElement;
using leveltest::Dormant;
using leveltest::SetField;

namespace {

// Cage settings for MakePrison. Tests name the fields they depend on through designated
// initializers, which must follow the order of the fields here, so reordering them breaks those
// calls.
struct PrisonSetup {
    float health = 3;
    // Compared with the incoming figure even when the damage is fixed: with a minimum of 1, a blow
    // of 0.5 is refused although it would have cost 1.
    float minimalDamage = 2;
    bool damageIsFixed = false;
    float fixedDamage = 1;
};

class PrisonTest : public leveltest::LevelFlowTest {
protected:
    PrisonTest() { trash = GameObject::Create("Trash")->AddComponent<game::TrashCollector>(); }

    // Each call builds a new cage at x = 10. bars keeps growing over calls, while cell, captive
    // and floorCollider point to the newest cage; healths is not cleared, so a test with several
    // cages clears it itself.
    Prison* MakePrison(const PrisonSetup& s) {
        GameObject* go = Dormant("Prison", {10, 0, 0});
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize({2, 2, 2});
        cell = GameObject::Create("Cell");
        cell->transform()->SetParent(go->transform(), false);
        for (int i = 0; i < 3; ++i) {
            GameObject* bar = GameObject::Create("Bar" + std::to_string(i));
            bar->transform()->SetParent(cell->transform(), false);
            bar->transform()->SetLocalPosition({float(i) - 1, 0, 0});
            bar->AddComponent<engine::Rigidbody>();
            bar->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 2, 0.2f});
            auto* e = bar->AddComponent<PrisonElement>();
            if (i == 2) SetField(e, "_ignoreActivate", true);
            bars.push_back(e);
        }
        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->SetParent(go->transform(), false);
        floorCollider = floor->AddComponent<engine::BoxCollider>();
        floorCollider->SetIsTrigger(true);
        captive = GameObject::Create("Captive");
        captive->transform()->SetParent(go->transform(), false);
        auto* p = go->AddComponent<Prison>();
        SetField(static_cast<game::Unit*>(p), "_maxHealh", s.health);
        SetField(p, "_minimalDamage", s.minimalDamage);
        SetField(p, "_damageIsFixed", s.damageIsFixed);
        SetField(p, "_fixedDamage", s.fixedDamage);
        SetField(p, "_cell", engine::Ref<engine::Transform>(cell->transform()));
        SetField(p, "_foolr", engine::Ref<engine::Collider>(floorCollider));
        SetField(p, "_insideObjects", std::vector<engine::Ref<GameObject>>{captive});
        go->SetActive(true);
        p->GetDamage.Subscribe([this](float h) { healths.push_back(h); });
        return p;
    }

    /// A hero body part (or another body) moving at `velocity`.
    engine::Rigidbody* Body(const Vector3& velocity, int layer = game::UnitLayers::HeroBones) {
        GameObject* go = GameObject::Create("Part");
        go->SetLayer(layer);
        auto* rb = go->AddComponent<engine::Rigidbody>();
        // Without gravity the velocity keeps its given value while frames run. The part starts at
        // the origin, clear of the cage, which spans x 9 to 11.
        rb->SetUseGravity(false);
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
        rb->SetVelocity(velocity);
        return rb;
    }
    /// Delivers the start of a collision with `body`, as the physics world does for a cage standing still.
    static void Impact(Prison* p, engine::Rigidbody* body) {
        // The collision is handed over directly, without a physics step. A null body leaves the
        // object, body and collider empty and the speed 0.
        engine::Collision c;
        c.relativeVelocity = body ? body->Velocity() : Vector3(0);
        c.gameObject = body ? body->gameObject() : nullptr;
        c.rigidbody = body;
        c.collider = body ? body->GetComponent<engine::Collider>() : nullptr;
        p->OnCollisionEnter(c);
    }
    /// Runs frames until the game time reaches `t`.
    void RunTo(double t) {
        // The small margin absorbs rounding in the summed frame times; a clock a hair short of t
        // would otherwise run one frame more.
        while (engine::Time::GameTimeExact() + 1e-9 < t)
            Frames(1);
    }

    game::TrashCollector* trash = nullptr;
    GameObject* cell = nullptr;
    GameObject* captive = nullptr;
    engine::BoxCollider* floorCollider = nullptr;
    std::vector<PrisonElement*> bars;
    std::vector<float> healths;
};

TEST_F(PrisonTest, DamageBelowTheMinimumIsIgnoredAndTheMinimumItselfCounts) {
    struct Case {
        float damage;
        bool accepted;
    } cases[] = {{2.0f, true}, {1.99f, false}, {0.0f, false}, {2.5f, true}};
    for (const Case& c : cases) {
        healths.clear();
        Prison* p = MakePrison({.health = 10, .minimalDamage = 2});
        p->CheckGetDamage(c.damage);
        EXPECT_EQ(healths.size(), c.accepted ? 1u : 0u) << c.damage;
        EXPECT_FLOAT_EQ(p->CurrentHealth(), c.accepted ? 10 - c.damage : 10) << c.damage;
        // An untouched cage reads 2, the end of its first immunity. An accepted blow replaces that
        // by the current time plus 0.5, even when this is earlier.
        EXPECT_FLOAT_EQ(p->TimeNextHit(), c.accepted ? engine::Time::GameTime() + 0.5f : 2.0f)
            << "only an accepted blow starts the lock";
    }
}

TEST_F(PrisonTest, NonFiniteDamageIsRefusedAndTheCageStillBreaksAfterwards) {
    // Ordering comparisons with NaN are false, so a plain test for damage below the minimum would
    // let it through, and a health of NaN would never count as 0 or less.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        float damage;
        bool fixed;
    };
    // With a fixed damage the figure is replaced, but a NaN must not be taken as a blow at all.
    const Case cases[] = {{"NaN", nan, false}, {"+inf", inf, false}, {"-inf", -inf, false},
                          {"NaN, fixed damage", nan, true}, {"+inf, fixed damage", inf, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        healths.clear();
        Prison* p = MakePrison({.health = 3, .minimalDamage = 1, .damageIsFixed = c.fixed, .fixedDamage = 1});
        p->CheckGetDamage(c.damage);
        game::HitData blow;
        blow.Damage = c.damage;
        p->Hit(blow);
        EXPECT_TRUE(healths.empty());
        EXPECT_FLOAT_EQ(p->CurrentHealth(), 3);
        EXPECT_FLOAT_EQ(p->TimeNextHit(), 2.0f) << "a refused blow starts no lock";
        // The cage is not poisoned: ordinary blows still break it.
        for (int i = 0; i < 3; ++i)
            p->CheckGetDamage(1);
        // Three blows of 1 use up the 3 health, with or without fixed damage, provided the refused
        // figures left no mark.
        EXPECT_TRUE(p->IsBroken());
    }
}

TEST_F(PrisonTest, AnImpactWithANonFiniteSpeedIsRefused) {
    Prison* p = MakePrison({.health = 3, .minimalDamage = 1});
    RunTo(2.0);
    engine::Rigidbody* part = Body({0, 0, 0});
    engine::Collision c;
    // One NaN component makes the vector's length NaN. The collision is filled by hand because
    // Impact would take the speed from the body.
    c.relativeVelocity = Vector3(std::numeric_limits<float>::quiet_NaN(), 0, 0);
    c.gameObject = part->gameObject();
    c.rigidbody = part;
    c.collider = part->GetComponent<engine::Collider>();
    p->OnCollisionEnter(c);
    EXPECT_TRUE(healths.empty());
    EXPECT_FLOAT_EQ(p->CurrentHealth(), 3);
}

TEST_F(PrisonTest, FixedDamageBreaksAHealthThreeCageOnTheThirdAcceptedBlow) {
    Prison* p = MakePrison({.health = 3, .minimalDamage = 1, .damageIsFixed = true, .fixedDamage = 1});
    int destroyed = 0;
    p->Destroyed.Subscribe([&] { ++destroyed; });
    // Traced: 50 costs 1 and leaves 2, 0.5 is refused, 1 equals the minimum and leaves 1, 7 leaves
    // 0 and breaks the cage. No time passes in between, so CheckGetDamage does not obey the
    // half-second lock.
    for (float speed : {50.0f, 0.5f, 1.0f, 7.0f})
        p->CheckGetDamage(speed);  // 0.5 is below the minimum
    EXPECT_EQ(healths, (std::vector<float>{2, 1, 0}));
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(p->IsBroken());
    p->CheckGetDamage(9);
    EXPECT_EQ(destroyed, 1) << "a broken cage takes no more";
}

TEST_F(PrisonTest, HeroImpactsCountTheirBodysSpeedAfterTwoSecondsAtMostEveryHalfSecond) {
    Prison* p = MakePrison({.health = 100, .minimalDamage = 1});
    engine::Rigidbody* part = Body({3, 4, 0});  // speed 5
    Frames(1);
    Impact(p, part);
    EXPECT_TRUE(healths.empty()) << "immune for the first two seconds";
    RunTo(2.0);
    // The length of (3, 4, 0) is 5, so 100 falls to 95, and the next impact can count from about
    // 2.5.
    Impact(p, part);
    ASSERT_EQ(healths.size(), 1u);
    EXPECT_NEAR(healths[0], 95, 1e-3f);
    RunTo(2.3);
    Impact(p, part);
    EXPECT_EQ(healths.size(), 1u) << "0.3 s later: locked";
    RunTo(2.52);
    Impact(p, part);
    EXPECT_EQ(healths.size(), 2u) << "past the half second: counts again";
}

TEST_F(PrisonTest, OnlyHeroBodyPartsWithABodyHurtTheCage) {
    Prison* p = MakePrison({.health = 100, .minimalDamage = 1});
    RunTo(2.0);
    // Speed 10 is well over the minimum and the immunity is past, so what refuses these is a wrong
    // layer, twice, and then a missing body.
    Impact(p, Body({10, 0, 0}, 0));
    Impact(p, Body({10, 0, 0}, game::UnitLayers::HurtsEnemies));
    Impact(p, nullptr);
    EXPECT_TRUE(healths.empty());
    EXPECT_FLOAT_EQ(p->TimeNextHit(), 2.0f) << "ignored impacts do not start the lock";
}

TEST_F(PrisonTest, HitIgnoresTheImpactLockButStartsIt) {
    Prison* p = MakePrison({.health = 10, .minimalDamage = 1});
    game::HitData hit;
    hit.Damage = 1;
    p->Hit(hit);  // in the first two seconds
    p->Hit(hit);
    EXPECT_EQ(healths, (std::vector<float>{9, 8}));
    RunTo(2.0);
    // A speed of 3 takes 8 to 5 and locks out further impacts, yet the Hit right after it still
    // counts.
    Impact(p, Body({0, 3, 0}));
    EXPECT_EQ(healths.size(), 3u);
    p->Hit(hit);
    EXPECT_EQ(healths.size(), 4u);
    Impact(p, Body({0, 3, 0}));
    EXPECT_EQ(healths.size(), 4u) << "the Hit started a new lock";
}

TEST_F(PrisonTest, ElementsAreHeldUntilTheCageBreaks) {
    MakePrison({});
    Frames(1);
    for (PrisonElement* bar : bars) {
        if (bar->IgnoreActivate()) continue;
        EXPECT_FALSE(bar->GetComponent<engine::Collider>()->Enabled()) << bar->Name();
        EXPECT_TRUE(bar->GetComponent<engine::Rigidbody>()->IsKinematic()) << bar->Name();
        EXPECT_FALSE(bar->GetComponent<engine::Rigidbody>()->UseGravity()) << bar->Name();
    }
}

TEST_F(PrisonTest, BreakingLoosensThePartsFreesTheCaptiveThenRaisesDestroyedThenGoes) {
    Prison* p = MakePrison({.health = 1, .minimalDamage = 0});
    Frames(1);
    GameObject* prisonObject = p->gameObject();
    const engine::Ref<GameObject> prisonRef(prisonObject);
    std::vector<engine::Ref<PrisonElement>> barRefs(bars.begin(), bars.end());
    const Vector3 ignoredAt = bars[2]->transform()->Position();
    // Expectations in a handler that never runs cannot fail, so the flag proves that it ran.
    bool checked = false;
    p->Destroyed.Subscribe([&] {
        checked = true;
        for (PrisonElement* bar : bars) {
            SCOPED_TRACE(bar->Name());
            // Asked of the ignored bar too: being moved under the collector is what lets a part
            // outlive the cage it was a child of.
            EXPECT_EQ(bar->transform()->Parent(), trash->transform());
            if (bar->IgnoreActivate()) continue;
            EXPECT_TRUE(bar->GetComponent<engine::Collider>()->Enabled());
            EXPECT_FALSE(bar->GetComponent<engine::Rigidbody>()->IsKinematic());
            EXPECT_TRUE(bar->GetComponent<engine::Rigidbody>()->UseGravity());
        }
        // The captive starts as a child of the prison and would be destroyed with it, so it has to
        // be detached by the time of this event.
        EXPECT_EQ(captive->transform()->Parent(), nullptr);
        EXPECT_FALSE(floorCollider->IsTrigger());
        EXPECT_FALSE(prisonObject->IsDestroying()) << "raised before the prison is destroyed";
    });
    p->CheckGetDamage(1);
    EXPECT_TRUE(checked);
    // The object is marked right away but goes in the following frame, which is why the refs are
    // checked after another Frames(1).
    EXPECT_TRUE(prisonObject->IsDestroying());
    EXPECT_EQ(bars[2]->transform()->Position(), ignoredAt) << "an ignored element stays where it is";
    EXPECT_EQ(events.Count("Destroyed"), 1);
    EXPECT_EQ(events.Count("Died"), 0) << "the prison does not die as a unit";
    Frames(1);
    EXPECT_FALSE(prisonRef);
    EXPECT_TRUE(engine::Ref<GameObject>(captive)) << "the captive was set free before the cage went";
    for (const auto& bar : barRefs)
        EXPECT_TRUE(bar) << "the parts survive the cage";
}

TEST_F(PrisonTest, ARealSmashBreaksTheCage) {
    Prison* p = MakePrison({.health = 2, .minimalDamage = 3});
    int destroyed = 0;
    p->Destroyed.Subscribe([&] { ++destroyed; });
    RunTo(2.0);
    // A hero part flying at the cage at 20 units a second.
    engine::Rigidbody* part = Body({20, 0, 0});
    // The near side of the cage is at x = 9 and the part has a radius of 0.2, so the gap of 1.8 is
    // closed at 20 units a second in about 0.09 seconds. The speed is above the minimum of 3 and
    // more than the 2 health.
    part->transform()->SetPosition({7, 0, 0});
    for (int i = 0; i < 30 && !destroyed; ++i)
        Frames(1);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(PrisonTest, ShakerShakesOnEveryHealthChange) {
    GameObject* go = Dormant("Shaken prison");
    // A bare cage without cell, floor or captive is enough here, because it is not broken: two
    // blows of 1 do not use up 10 health.
    auto* p = go->AddComponent<Prison>();
    SetField(static_cast<game::Unit*>(p), "_maxHealh", 10.0f);
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("Hit", engine::AnimatorParameterType::Trigger);
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetController(controller);
    go->AddComponent<game::PrisonShaker>();
    go->SetActive(true);
    EXPECT_FALSE(animator->GetBool("Hit"));
    p->CheckGetDamage(1);
    EXPECT_TRUE(animator->GetBool("Hit"));
    // No frame runs between the blows, so the trigger stays set until it is reset here; without
    // this the second check would pass on the first blow's mark.
    animator->ResetTrigger("Hit");
    p->CheckGetDamage(1);
    EXPECT_TRUE(animator->GetBool("Hit"));
}

TEST_F(PrisonTest, WinningMakesTheCaptiveCelebrate) {
    Build({.heroes = 1, .prison = true});
    GameObject* g = girl->gameObject();
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("Finish", engine::AnimatorParameterType::Trigger);
    // A captive with her animator, face and confetti, started in the level.
    GameObject* c2 = Dormant("Captive 2");
    // This captive sits in no cage; she is to react to the level being won, which happens when the
    // fixture's prison breaks.
    auto* animator = c2->AddComponent<engine::Animator>();
    animator->SetController(controller);
    GameObject* faceObject = GameObject::Create("Face");
    faceObject->transform()->SetParent(c2->transform());
    auto* face = faceObject->AddComponent<engine::MeshRenderer>();
    GameObject* burst = GameObject::Create("Burst");
    burst->transform()->SetParent(c2->transform());
    auto* ps = burst->AddComponent<engine::ParticleSystem>();
    ps->SetPlayOnAwake(false);
    auto* confetti = c2->AddComponent<game::Confetti>();
    SetField(confetti, "_confetti", std::vector<engine::Ref<engine::ParticleSystem>>{ps});
    auto* captive2 = c2->AddComponent<game::FinishGirl>();
    SetField(captive2, "_face", engine::Ref<engine::MeshRenderer>(face));
    SetField(captive2, "_confetti", engine::Ref<game::Confetti>(confetti));
    engine::Material unlocked;
    unlocked.color = engine::Color(0.9f, 0.4f, 0.6f, 1);
    SetField(captive2, "_unnlockFace", unlocked);
    c2->SetActive(true);
    Frames(1);
    // The burst is off after the start, so finding it active later shows that the celebration
    // switched it on.
    EXPECT_FALSE(burst->ActiveSelf());
    Touch();
    prison->CheckGetDamage(10);
    EXPECT_TRUE(animator->GetBool("Finish"));
    EXPECT_EQ(face->GetMaterial().color, unlocked.color);
    EXPECT_TRUE(burst->ActiveSelf());
    EXPECT_TRUE(engine::Ref<GameObject>(g));
}

TEST_F(PrisonTest, HealthBarComesFromItsTemplateAndGoesWithTheLevelsEnd) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("ragline_prison_bar_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "templates");
    std::ofstream(dir / "templates/Bar.json")
        << R"({"template": "Bar", "root": {"id": 1, "name": "Prison bar", "components": [{"type": "HPBar", "id": 2}]}})";
    engine::ContentLibrary library(dir);
    // The library is a local object, so the current pointer is set back to null before this
    // function ends.
    engine::ContentLibrary::SetCurrent(&library);
    Build({.heroes = 1});
    struct Case {
        bool withTemplate;
    } cases[] = {{true}, {false}};
    std::vector<game::PrisonInitializer*> initializers;
    for (const Case& c : cases) {
        GameObject* go = Dormant("Caged", {4, 0, 0});
        GameObject* mark = GameObject::Create("Bar mark");
        mark->transform()->SetParent(go->transform());
        mark->transform()->SetPosition({4, 3, 0});
        auto* init = go->AddComponent<game::PrisonInitializer>();
        // The second case leaves the template unset, which has to give no bar and no failure.
        if (c.withTemplate) SetField(init, "_hpBarTemplate", library.LoadPrefab("templates/Bar.json"));
        SetField(init, "_targetTransform", engine::Ref<engine::Transform>(mark->transform()));
        auto* p = go->AddComponent<Prison>();
        SetField(static_cast<game::Unit*>(p), "_maxHealh", 2.0f);
        go->SetActive(true);
        initializers.push_back(init);
        if (c.withTemplate) {
            ASSERT_NE(init->HpBar(), nullptr);
            EXPECT_EQ(init->HpBar()->transform()->Position(), Vector3(4, 3, 0));
            EXPECT_EQ(init->HpBar()->transform()->Parent(), trash->transform());
            game::HPBar* hp = init->HpBar()->GetComponent<game::HPBar>();
            ASSERT_NE(hp, nullptr);
            EXPECT_FLOAT_EQ(hp->MaxHealth(), 2) << "the bar follows the prison";
        } else {
            EXPECT_EQ(init->HpBar(), nullptr);
        }
        p->CheckGetDamage(1);
        EXPECT_FLOAT_EQ(p->CurrentHealth(), 1) << "a prison without a bar works all the same";
        if (c.withTemplate) {
            EXPECT_FLOAT_EQ(init->HpBar()->GetComponent<game::HPBar>()->CurrentHealth(), 1);
        }
    }
    Frames(1);
    // The cage of this bar still has 1 health, so the bar's end comes from the level's defeat and
    // not from a broken cage. The Ref lets it be checked after the object is gone.
    const engine::Ref<GameObject> bar(initializers[0]->HpBar());
    level->DefeetImmediate();
    Frames(1);
    EXPECT_FALSE(bar) << "the bar goes when the level ends";
    engine::ContentLibrary::SetCurrent(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
