// The moving traps keep their timings: the glove's punch cycle, the flamethrower's turns and fire
// bursts, the tesla spark's run along its coils, the saw's turn-arounds.
#include "engine/core/Transform.h"
#include "game/Traps/Fire.h"
#include "game/Traps/GloveTrap.h"
#include "game/Traps/MultiTrapDamager.h"
#include "game/Traps/PingPongTrap.h"
#include "game/Traps/Spark.h"
#include "game/Traps/Tesla.h"
#include "game/Traps/TrapFiregun.h"
#include "game/Traps/TrapTesla.h"
#include "game/traps/TrapFixture.h"

namespace traptest {
namespace {

engine::Transform* MakePoint(const std::string& name, const engine::Vector3& at) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go->transform();
}

// ---- boxing glove ----

struct GloveTuning {
    // Delays are in seconds and speeds in units per second. Tests override single members with
    // designated initializers, which must follow the order of declaration.
    float startDelay = 0.5f, activateDelay = 0.4f, returnDelay = 0.3f;
    float speed = 5, backSpeed = 2, force = 300, damage = 1;
};

class Glove : public TrapTest {
protected:
    /// A glove at the origin that punches 2 units along +x.
    game::GloveTrap* MakeGlove(const GloveTuning& g = {}, bool withDamager = true) {
        // The batch lives until the function returns, so the components wake with every field
        // below already set, instead of waking at AddComponent with their defaults.
        engine::Runtime::AwakeBatch batch;
        engine::GameObject* go = MakeBox("Glove", {0, 0, 0}, {0.6f, 0.6f, 0.6f});
        if (withDamager) go->AddComponent<game::MultiTrapDamager>();
        auto* glove = go->AddComponent<game::GloveTrap>();
        SetField(static_cast<engine::Component*>(glove), "_startDelay", g.startDelay);
        SetField(static_cast<engine::Component*>(glove), "_activateDelay", g.activateDelay);
        SetField(static_cast<engine::Component*>(glove), "_returnDelay", g.returnDelay);
        SetField(static_cast<engine::Component*>(glove), "_speed", g.speed);
        SetField(static_cast<engine::Component*>(glove), "_backSpeed", g.backSpeed);
        SetField(static_cast<engine::Component*>(glove), "_force", g.force);
        SetField(static_cast<engine::Component*>(glove), "_damage", g.damage);
        // The trap moves its own object here, so the position of the component's transform is also
        // the position of the fist.
        SetField(static_cast<engine::Component*>(glove), "_glove",
                 engine::Ref<engine::Transform>(go->transform()));
        SetField(static_cast<engine::Component*>(glove), "_target",
                 engine::Ref<engine::Transform>(MakePoint("Target", {2, 0, 0})));
        SetField(static_cast<engine::Component*>(glove), "_default",
                 engine::Ref<engine::Transform>(MakePoint("Default", {0, 0, 0})));
        return glove;
    }
};

TEST_F(Glove, PunchesOutRestsComesBackRestsAndPunchesAgain) {
    const float start = engine::Time::GameTime();
    game::GloveTrap* glove = MakeGlove();
    auto* damager = glove->GetComponent<game::MultiTrapDamager>();
    engine::Transform* t = glove->transform();
    // Out 2 units at 5/s (0.4 s), back at 2/s (1 s).
    struct Sample {
        // In motion, x is the time since setting off times the speed: at 0.7 s it is (0.7 - 0.5) *
        // 5 = 1, and at 1.7 s on the way back it is 2 - (1.7 - 1.2) * 2 = 1.
        float at;
        float x;
        bool moving;
    };
    // Out from 0.5 s to 0.9 s, resting to 1.2 s, back until 2.2 s, resting to 2.6 s, out again.
    // Waits end on frame boundaries, so positions in motion are allowed a few steps.
    const Sample samples[] = {
        {0.3f, 0, false}, {0.7f, 1.0f, true}, {1.05f, 2, false}, {1.7f, 1.0f, false},
        {2.4f, 0, false}, {2.8f, 1.0f, true}, {3.1f, 2, false},
    };
    // RunTo moves time forward to a moment, so the samples have to stay in ascending order. The
    // tolerance of 0.35 units is 0.07 s of travel at the punch speed of 5.
    for (const Sample& s : samples) {
        RunTo(start + s.at);
        EXPECT_NEAR(t->Position().x, s.x, 0.35f) << "at " << s.at << " s";
        // IsMoving covers the punch out alone: it is false at 1.7 s although the glove is then
        // sliding back. The damager's flag has to follow it exactly, or the return would hurt too.
        EXPECT_EQ(glove->IsMoving(), s.moving) << "at " << s.at << " s";
        EXPECT_EQ(damager->IsDamagable, s.moving) << "it hurts only on the way out, at " << s.at << " s";
    }
}

TEST_F(Glove, OnlyThePunchOutPushesTheHeroAwayAndCutsItsWeb) {
    TrapHero& h = AddHero({1.5f, 0.5f, 0});
    const float start = engine::Time::GameTime();
    // At speed 2 the punch lasts from 0.2 s to 1.2 s, long enough to call CheckMove by hand in the
    // middle of it. The one second activate delay keeps a second punch out of the test.
    game::GloveTrap* glove =
        MakeGlove({.startDelay = 0.2f, .activateDelay = 1, .returnDelay = 0.2f, .speed = 2});
    glove->CheckMove(h.Hips().object);
    EXPECT_TRUE(h.pusher->pushes.empty()) << "still waiting to punch";

    RunTo(start + 0.5f);
    ASSERT_TRUE(glove->IsMoving());
    // Worked out before the call and at the same moment, since the glove keeps moving. The push
    // expected is this unit vector, from the glove to the hips, times the force of 300.
    const engine::Vector3 away =
        glm::normalize(h.Hips().object->transform()->Position() - glove->transform()->Position());
    glove->CheckMove(h.Hips().object);
    ASSERT_EQ(h.pusher->pushes.size(), 1u);
    EXPECT_NEAR(glm::distance(h.pusher->pushes[0], away * 300.0f), 0, 1e-3f);
    EXPECT_EQ(h.joint->disconnects, 1);

    // A body part off the hero layer is left alone even during the punch.
    for (Part& p : h.built.parts)
        p.object->SetLayer(0);
    glove->CheckMove(h.Hips().object);
    EXPECT_EQ(h.pusher->pushes.size(), 1u);
    // The layer has to be put back, or the check during the return would pass because of the layer
    // and prove nothing about the direction of travel.
    for (Part& p : h.built.parts)
        p.object->SetLayer(game::UnitLayers::HeroBones);

    RunTo(start + 1.4f);  // out by 1.2, back from 1.4
    RunTo(start + 1.6f);
    ASSERT_FALSE(glove->IsMoving());
    // The return began at 1.4 s, so at 1.6 s the glove should be near 2 - 0.2 * 2 = 1.6. This
    // tells the way back from the rest at x = 2, where IsMoving is false as well.
    ASSERT_LT(glove->transform()->Position().x, 2 - 0.1f) << "on its way back";
    glove->CheckMove(h.Hips().object);
    EXPECT_EQ(h.pusher->pushes.size(), 1u);
    EXPECT_EQ(h.joint->disconnects, 1);
}

TEST_F(Glove, TwoHeroesInOnePunchAreEachHurtOnce) {
    TrapHero& a = AddHero({2.0f, 0, 0});
    TrapHero& b = AddHero({2.0f, 0, 1.2f});
    const float start = engine::Time::GameTime();
    // The punch runs from 0.1 s to 0.5 s, and the five second delays keep the glove out at its
    // target when the hits are counted at 1.2 s. A second hit could therefore come only from the
    // same punch.
    game::GloveTrap* glove =
        MakeGlove({.startDelay = 0.1f, .activateDelay = 5, .returnDelay = 5, .speed = 5});
    auto* box = glove->GetComponent<engine::BoxCollider>();
    // Stretched in depth to cover z from -0.6 to 1.8, so that one box reaches both heroes, at z =
    // 0 and z = 1.2.
    box->SetSize({0.6f, 0.6f, 2.4f});
    box->SetCenter({0, 0, 0.6f});
    RunTo(start + 1.2f);
    EXPECT_EQ(a.hitTimes.size(), 1u);
    EXPECT_EQ(b.hitTimes.size(), 1u);
}

TEST_F(Glove, WithoutItsDamagerItDoesNotStart) {
    game::GloveTrap* glove = MakeGlove({}, false);
    // A working glove with the default tuning would have set off at 0.5 s and stand at x = 2 by
    // 0.9 s, so one second is enough to show that it never started.
    Wait(1);
    EXPECT_FALSE(glove->IsMoving());
    EXPECT_FLOAT_EQ(glove->transform()->Position().x, 0);
    EXPECT_TRUE(log.Contains("MultiTrapDamager", engine::LogLevel::Error));
}

// ---- flamethrower ----

class Firegun : public TrapTest {
protected:
    // Builds the chain root, leg, gun, jet, each parented to the one before, so turning the leg
    // carries the gun and its flame along. In each state the first vector is the leg's pose and
    // the second the gun's, both as local Euler angles. The states are added while the batch is
    // open, so they are in place when the trap wakes.
    game::TrapFiregun* MakeFiregun(const std::vector<game::RotateState>& states, float speed = 90,
                                   float rotateDelay = 0.3f, float fireDelay = 0.5f) {
        engine::Runtime::AwakeBatch batch;
        auto* root = engine::GameObject::Create("Flamethrower");
        auto* leg = engine::GameObject::Create("Leg");
        leg->transform()->SetParent(root->transform(), false);
        auto* gun = engine::GameObject::Create("Gun");
        gun->transform()->SetParent(leg->transform(), false);
        engine::GameObject* jet = MakeBox("Jet", {0, 0, 0}, {1, 1, 3});
        jet->transform()->SetParent(gun->transform(), false);
        jet->AddComponent<engine::ParticleSystem>();
        auto* fire = jet->AddComponent<game::Fire>();
        auto* firegun = root->AddComponent<game::TrapFiregun>();
        SetField(static_cast<engine::Component*>(firegun), "_leg",
                 engine::Ref<engine::Transform>(leg->transform()));
        SetField(static_cast<engine::Component*>(firegun), "_gun",
                 engine::Ref<engine::Transform>(gun->transform()));
        SetField(static_cast<engine::Component*>(firegun), "_fire", engine::Ref<game::Fire>(fire));
        SetField(static_cast<engine::Component*>(firegun), "_speed", speed);
        SetField(static_cast<engine::Component*>(firegun), "_rotateDelay", rotateDelay);
        SetField(static_cast<engine::Component*>(firegun), "_fireDelay", fireDelay);
        SetField(static_cast<engine::Component*>(firegun), "_damage", 2.0f);
        SetField(static_cast<engine::Component*>(firegun), "_hitDelay", 0.25f);
        for (const game::RotateState& s : states)
            firegun->AddState(s);
        return firegun;
    }
};

TEST_F(Firegun, TurnsToEachPoseThenBurnsForTheFireDelayAndRestsForTheRotateDelay) {
    const float start = engine::Time::GameTime();
    // Pose 0 is where it stands: it burns at once; pose 1 is a 90 degree turn of the leg (1 s).
    game::TrapFiregun* gun = MakeFiregun({{{0, 0, 0}, {0, 0, 0}}, {{0, 90, 0}, {45, 0, 0}}});
    game::Fire* fire = gun->Fire();
    struct Sample {
        // The leg turns at 90 degrees a second: at 0.7 s it has turned (0.7 - 0.3) * 90 = 36
        // degrees, and at 1.95 s, on the way back, it stands at 90 - (1.95 - 1.6) * 90 = 58.5. As
        // the rotate delay is shorter than the fire delay, each turn starts while the jet is still
        // burning.
        float at;
        bool burning;
        float legY;  // negative: don't check
    };
    // Burns 0-0.5 s; turns from 0.3 s (after the rotate delay) to 1.3 s; burns 1.3-1.8 s; turns back
    // from 1.6 s to 2.6 s and burns again. Turns begin on frame boundaries: a few degrees of slack.
    const Sample samples[] = {
        {0.2f, true, 0},       {0.7f, false, 36},     {1.0f, false, 63}, {1.4f, true, 90},
        {1.95f, false, 58.5f}, {2.35f, false, 22.5f}, {2.8f, true, 0},
    };
    for (const Sample& s : samples) {
        RunTo(start + s.at);
        EXPECT_EQ(fire->IsBurning(), s.burning) << "at " << s.at << " s";
        // Seven degrees is a little under 0.08 s of turning, which covers turns that begin on a
        // frame boundary.
        EXPECT_NEAR(gun->Leg()->LocalEulerAngles().y, s.legY, 7.0f) << "at " << s.at << " s";
    }
    EXPECT_FLOAT_EQ(fire->Damage(), 2) << "the trap hands its damage to its jet";
    EXPECT_FLOAT_EQ(fire->HitDelay(), 0.25f);
}

TEST_F(Firegun, WithOnePoseItNeverTurnsAndItsJetBurnsFromTheStart) {
    game::TrapFiregun* gun = MakeFiregun({{{0, 90, 0}, {0, 0, 30}}});
    // Three seconds is six times the fire delay, so a jet that still burns is not merely in its
    // first burst. The single pose is not applied either: the leg stays at 0 although the pose
    // asks for 90.
    Wait(3);
    EXPECT_NEAR(gun->Leg()->LocalEulerAngles().y, 0, 1e-3f);
    EXPECT_NEAR(gun->Gun()->LocalEulerAngles().z, 0, 1e-3f);
    EXPECT_TRUE(gun->Fire()->IsBurning());
}

TEST_F(Firegun, APoseThatNeverReadsBackStopsItForGoodAsTheContentCheckSays) {
    // -35 degrees turns the leg to the rotation that reads back as 325: it never arrives, so after
    // the first pose's burst the jet never burns again. The check the content checker makes says so.
    engine::Vector3 back;
    // The second argument receives the angles as they read back from the rotation, here 325 for
    // -35.
    EXPECT_FALSE(game::TrapFiregun::PoseIsReachable({0, -35, 0}, &back));
    EXPECT_NEAR(back.y, 325, 1e-3f);
    EXPECT_TRUE(game::TrapFiregun::PoseIsReachable({0, 325, 0}));
    // Both values describe the same rotation, so the leg ends in the same place; only the
    // comparison of the angles read back differs.
    for (float pose : {-35.0f, 325.0f}) {
        SCOPED_TRACE(pose);
        game::TrapFiregun* gun = MakeFiregun({{{0, 0, 0}, {0, 0, 0}}, {{0, pose, 0}, {0, 0, 0}}});
        const float start = engine::Time::GameTime();
        RunTo(start + 0.2f);
        EXPECT_TRUE(gun->Fire()->IsBurning()) << "the first pose is where it stands";
        // The turn of 35 degrees takes 0.4 s after the 0.3 s rest: a pose that is reached burns from
        // 0.7 s to 1.2 s, and the turn back starts at 1 s.
        RunTo(start + 0.9f);
        EXPECT_EQ(gun->Fire()->IsBurning(), pose > 0);
        EXPECT_NEAR(gun->Leg()->LocalEulerAngles().y, 325, 1e-2f) << "the leg turns as far either way";
        // Arriving at pose 1 moves the index on at once, and with two poses it wraps to 0. The
        // pose that is never reached leaves it at 1.
        EXPECT_EQ(gun->CurrentPointNum(), pose > 0 ? 0 : 1) << "the next pose is taken only on arrival";
        if (pose < 0) {
            RunTo(start + 4);
            EXPECT_FALSE(gun->Fire()->IsBurning()) << "stuck on its way to a pose it never reaches";
            EXPECT_EQ(gun->CurrentPointNum(), 1);
        }
        // Each pass builds its own trap, so the one just checked is switched off before the next
        // is made.
        gun->gameObject()->SetActive(false);
    }
}

TEST_F(Firegun, NextStateWrapsFromTheLastToTheFirst) {
    game::TrapFiregun* gun = MakeFiregun({});
    // No time is run in this test, so the trap's own cycle cannot move the index. It starts at 0
    // and changes through the SetNextState calls alone.
    for (int i = 0; i < 3; ++i)
        gun->AddState({{0, float(i) * 10, 0}, {0, 0, 0}});
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        gun->SetNextState();
        seen.push_back(gun->CurrentPointNum());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
}

// ---- tesla coils ----

class TeslaSpark : public TrapTest {
protected:
    // Puts the coils 2 units apart along x, each with its spark point one unit above it, so the
    // spark travels along y = 1. The fixture's spark and damager pointers are filled in here and
    // are null before the call.
    game::TrapTesla* MakeTesla(int coils, float sparkSpeed = 4, float delay = 0.3f, float fullPathDelay = 1) {
        engine::Runtime::AwakeBatch batch;
        std::vector<engine::Ref<game::Tesla>> teslas;
        for (int i = 0; i < coils; ++i) {
            auto* coil = engine::GameObject::Create("Coil");
            coil->transform()->SetPosition({float(i) * 2, 0, 0});
            auto* point = MakePoint("SparkPoint", {float(i) * 2, 1, 0});
            // The point was placed in world coordinates, and true keeps it there. Read as a local
            // offset, the second coil's point would end up at x = 4 instead of 2.
            point->SetParent(coil->transform(), true);
            auto* tesla = coil->AddComponent<game::Tesla>();
            SetField(static_cast<engine::Component*>(tesla), "_sparkPoint",
                     engine::Ref<engine::Transform>(point));
            teslas.emplace_back(tesla);
        }
        // Starts well away from the coils, so a test can tell a spark that was put on the first
        // coil from one that was never touched.
        engine::GameObject* sparkObject = MakeBox("Spark", {-5, -5, 0}, {0.5f, 0.5f, 0.5f});
        sparkObject->AddComponent<engine::ParticleSystem>();
        spark = sparkObject->AddComponent<game::Spark>();
        damager = sparkObject->AddComponent<game::TrapDamager>();
        auto* root = engine::GameObject::Create("Tesla trap");
        auto* trap = root->AddComponent<game::TrapTesla>();
        SetField(static_cast<engine::Component*>(trap), "_teslas", teslas);
        SetField(static_cast<engine::Component*>(trap), "_spark", engine::Ref<game::Spark>(spark));
        SetField(static_cast<engine::Component*>(trap), "_trapDamager",
                 engine::Ref<game::TrapDamager>(damager));
        SetField(static_cast<engine::Component*>(trap), "_sparkSpeed", sparkSpeed);
        SetField(static_cast<engine::Component*>(trap), "_delay", delay);
        SetField(static_cast<engine::Component*>(trap), "_fullPathDelay", fullPathDelay);
        SetField(static_cast<engine::Component*>(trap), "_damage", 1.0f);
        SetField(static_cast<engine::Component*>(trap), "_hitDelay", 0.2f);
        return trap;
    }
    game::Spark* spark = nullptr;
    game::TrapDamager* damager = nullptr;
};

TEST_F(TeslaSpark, RestsOnEveryCoilButTheLastVanishesThereAndRestartsAfterTheFullPathDelay) {
    const float start = engine::Time::GameTime();
    game::TrapTesla* trap = MakeTesla(3);
    EXPECT_EQ(spark->transform()->Position(), engine::Vector3(0, 1, 0)) << "put on the first coil";
    // Coil 1 rest 0.3 s; 2 units at 4/s to coil 2 (arrives within 0.1 at ~0.78 s); rest to ~1.08 s;
    // coil 3 reached at ~1.55 s: gone until ~2.55 s, then back on coil 1.
    struct Sample {
        float at;
        float x;
        bool on;
        // Counted from 1: the coil the spark last rested on, kept while it travels to the next
        // one. It is 0 while the spark is gone.
        int coil;
    };
    const Sample samples[] = {
        {0.15f, 0, true, 1}, {0.55f, 1.0f, true, 1}, {0.95f, 2, true, 2}, {1.3f, 2.9f, true, 2},
        {1.8f, 0, false, 0}, {2.4f, 0, false, 0},    {2.75f, 0, true, 1}, {3.25f, 1.8f, true, 1},
    };
    // While it is off the spark already waits at the first coil, which is why x is 0 at 1.8 s. On
    // the way, at 0.55 s it has flown (0.55 - 0.3) * 4 = 1 unit.
    for (const Sample& s : samples) {
        RunTo(start + s.at);
        EXPECT_NEAR(spark->transform()->Position().x, s.x, 0.15f) << "at " << s.at << " s";
        EXPECT_EQ(spark->IsOn(), s.on) << "at " << s.at << " s";
        EXPECT_EQ(trap->CurrentTeslaNum(), s.coil) << "at " << s.at << " s";
    }
}

TEST_F(TeslaSpark, ItsDamagerHurtsOnlyWhileTheSparkIsOn) {
    TrapHero& h = AddHero({0, 1, 0});
    const float start = engine::Time::GameTime();
    // The 0.5 s rest leaves time for a hit before the spark sets off, and the 3 s pause gives a
    // long stretch in which none may be added.
    MakeTesla(2, 4, 0.5f, 3);
    RunTo(start + 0.3f);
    EXPECT_FALSE(h.hitTimes.empty()) << "the spark rests on the hero's coil";
    // Coil 2 reached at ~0.95 s: the spark is off and back on coil 1 (inside the hero) for 3 s.
    RunTo(start + 1.2f);
    // Counted once the spark is off, so hits from the first rest are included and any growth up to
    // 3.5 s would have come from a spark that is off.
    const size_t hits = h.hitTimes.size();
    RunTo(start + 3.5f);
    EXPECT_EQ(h.hitTimes.size(), hits);
    // The pause ends at about 3.95 s, so by 4.3 s the spark has been on again at the hero's coil
    // for about a third of a second.
    RunTo(start + 4.3f);
    EXPECT_GT(h.hitTimes.size(), hits) << "on again";
}

TEST_F(TeslaSpark, WithoutCoilsItDoesNotStart) {
    MakeTesla(0);
    Wait(0.5f);
    EXPECT_EQ(spark->transform()->Position(), engine::Vector3(-5, -5, 0)) << "never moved";
    EXPECT_TRUE(log.Contains("coils", engine::LogLevel::Error));
}

// ---- saw ----

class Saw : public TrapTest {
protected:
    // With side true the saw begins at P1 and heads for P2; with false it begins at P2. The box is
    // created at (5, 5), off the track, so a position on the track shows that the trap placed it.
    // Without sparks the reference is left unset, which the trap has to cope with.
    game::PingPongTrap* MakeSaw(bool side, bool withSparks = true) {
        engine::Runtime::AwakeBatch batch;
        auto* root = engine::GameObject::Create("Saw trap");
        engine::GameObject* saw = MakeBox("Saw", {5, 5, 0}, {1, 1, 0.2f});
        auto* damager = saw->AddComponent<game::TrapDamager>();
        auto* trap = root->AddComponent<game::PingPongTrap>();
        SetField(static_cast<engine::Component*>(trap), "_speed", 3.0f);
        SetField(static_cast<engine::Component*>(trap), "_delay", 0.5f);
        SetField(static_cast<engine::Component*>(trap), "_side", side);
        SetField(static_cast<engine::Component*>(trap), "_damage", 3.0f);
        SetField(static_cast<engine::Component*>(trap), "_hitDelay", 0.4f);
        SetField(static_cast<engine::Component*>(trap), "_trapDamager",
                 engine::Ref<game::TrapDamager>(damager));
        SetField(static_cast<engine::Component*>(trap), "_saw",
                 engine::Ref<engine::Transform>(saw->transform()));
        SetField(static_cast<engine::Component*>(trap), "_point1",
                 engine::Ref<engine::Transform>(MakePoint("P1", {0, 0, 0})));
        SetField(static_cast<engine::Component*>(trap), "_point2",
                 engine::Ref<engine::Transform>(MakePoint("P2", {3, 0, 0})));
        if (withSparks) {
            sparks = engine::GameObject::Create("Sparks")->transform();
            sparks->SetParent(saw->transform(), false);
            SetField(static_cast<engine::Component*>(trap), "_sparks",
                     engine::Ref<engine::Transform>(sparks));
        }
        sawT = saw->transform();
        return trap;
    }
    engine::Transform* sawT = nullptr;
    engine::Transform* sparks = nullptr;
};

TEST_F(Saw, SlidesToTheOtherPointRestsAndTurnsAroundWithItsSparks) {
    const float start = engine::Time::GameTime();
    game::PingPongTrap* trap = MakeSaw(true);
    // 3 units at 3/s: 1 s each way, 0.5 s rest at each end.
    struct Sample {
        float at;
        float x;
        // The side flips on arrival, but the sparks turn only when the saw sets off again. At 1.2
        // s the saw rests at x = 3 with side already false and the sparks still at 270; by 2.0 s
        // they are at 90.
        bool side;
        float sparksY;
    };
    const Sample samples[] = {
        {0.5f, 1.5f, true, 270}, {1.2f, 3, false, 270},   {2.0f, 1.5f, false, 90},
        {2.7f, 0, true, 90},     {3.5f, 1.5f, true, 270},
    };
    for (const Sample& s : samples) {
        RunTo(start + s.at);
        // The tolerance of 0.35 units is a little under 0.12 s of travel at 3 units a second, room
        // for waits that end on a frame boundary.
        EXPECT_NEAR(sawT->Position().x, s.x, 0.35f) << "at " << s.at << " s";
        EXPECT_EQ(trap->Side(), s.side) << "at " << s.at << " s";
        EXPECT_NEAR(sparks->LocalEulerAngles().y, s.sparksY, 0.01f) << "at " << s.at << " s";
    }
    // The values were set on the trap, not on the damager, so finding them here shows that the
    // trap passes them on.
    auto* damager = sawT->gameObject()->GetComponent<game::TrapDamager>();
    EXPECT_FLOAT_EQ(damager->Damage(), 3);
    EXPECT_FLOAT_EQ(damager->HitDelay(), 0.4f);
}

TEST_F(Saw, StartingOnTheOtherSideItBeginsAtPointTwoAndRunsWithoutSparks) {
    const float start = engine::Time::GameTime();
    MakeSaw(false, false);
    Step();
    // A single step at 3 units a second takes only a little off the starting x of 3. A saw that
    // began at point 1 would be near 0.
    EXPECT_GT(sawT->Position().x, 2.8f) << "leaves point 2";
    RunTo(start + 0.5f);
    EXPECT_NEAR(sawT->Position().x, 1.5f, 0.2f);
}

TEST_F(Saw, HurtsAHeroInItsPath) {
    TrapHero& h = AddHero({2.4f, 0, 0});
    const float start = engine::Time::GameTime();
    MakeSaw(true);
    // The saw's box is 1 unit wide. At 0.3 s its centre is near x = 0.9 and its front edge near
    // 1.4, short of the hero at 2.4; at 0.9 s the centre is near 2.7 and the box has reached the
    // hero.
    RunTo(start + 0.3f);
    EXPECT_TRUE(h.hitTimes.empty()) << "not there yet";
    RunTo(start + 0.9f);
    EXPECT_FALSE(h.hitTimes.empty());
}

}  // namespace
}  // namespace traptest
