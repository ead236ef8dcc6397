/*
 * Drives particle systems through a Runtime in fixed frames and compares counts, positions,
 * velocities, sizes and colours with values worked out by hand. A test makes its Runtime first,
 * then its systems, usually stops them before setting them up, and starts them with Play or adds
 * particles directly with Emit. Game time belongs to the Runtime and runs on through a test, so
 * the sample times are absolute and must rise.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Rate and speed start at zero, so particles come only from what a test adds, and they stay where
// they were born unless it sets a speed or gravity.
ParticleSystem* MakeSystem(const std::string& name = "Effect") {
    GameObject* go = GameObject::Create(name);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->SetRateOverTime(0);
    ps->SetSpeed(0, 0);
    return ps;
}

// Runs frames until game time reaches `seconds`.
void RunUntil(Runtime& rt, double seconds) {
    // Stops at the first frame at or past `seconds`; the 1e-9 keeps a rounding shortfall from
    // costing one more frame. A time already reached runs no frame, and with a time scale of zero
    // the loop would not end.
    while (rt.GetTime().gameTime + 1e-9 < seconds)
        rt.Tick(kFrame);
}

struct CountCase {
    const char* name;
    float duration;
    bool loop;
    float rate;
    // Fields are start time, count, cycles and interval: {0, 5, 3, 0.25} gives 5 particles at 0 s,
    // 10 from 0.25 s and 15 from 0.5 s.
    std::vector<ParticleBurst> bursts;
    float lifetime;
    int maxParticles;
    // Times must ascend, because one Runtime carries on from sample to sample.
    std::vector<std::pair<double, int>> expected;  // (game time, particle count)
    int tolerance;
};

}  // namespace

// Particle counts over time for bursts, rates, cycles, loops and the cap. Sample times sit away from
// emission and death instants, so a count is exact unless the case allows for rounding.
TEST(ParticleSystem, CountsOverTimeFollowBurstsRatesAndLifetimes) {
    // The rate cases follow from rate times time: 10 per second for a duration of 5 s gives 50 at
    // 6 s, while 20 per second living 0.5 s levels off at 10. These allow one particle of error,
    // since an emission may fall a frame either side of the sample.
    const CountCase cases[] = {
        {"one burst dies at its lifetime",
         2,
         false,
         0,
         {{0, 30, 1, 0.1f}},
         1.0f,
         1000,
         {{0.5, 30}, {0.99, 30}, {1.2, 0}, {3, 0}},
         0},
        {"late burst waits for its time",
         2,
         false,
         0,
         {{0.5f, 12, 1, 0.1f}},
         5.0f,
         1000,
         {{0.4, 0}, {0.6, 12}, {1.9, 12}},
         0},
        {"burst cycles add up",
         3,
         false,
         0,
         {{0, 5, 3, 0.25f}},
         5.0f,
         1000,
         {{0.1, 5}, {0.35, 10}, {0.6, 15}, {1.5, 15}},
         0},
        {"rate fills steadily", 5, false, 10, {}, 100.0f, 1000, {{1.01, 10}, {2.51, 25}, {6, 50}}, 1},
        {"rate with short lives reaches a steady count",
         10,
         true,
         20,
         {},
         0.5f,
         1000,
         {{2.02, 10}, {4.02, 10}},
         1},
        {"loop repeats bursts each cycle",
         1,
         true,
         0,
         {{0, 4, 1, 0.1f}},
         10.0f,
         1000,
         {{0.5, 4}, {1.5, 8}, {2.5, 12}},
         0},
        {"one-shot stops after its duration",
         1,
         false,
         0,
         {{0, 4, 1, 0.1f}},
         10.0f,
         1000,
         {{0.5, 4}, {2.5, 4}},
         0},
        {"cap holds the count", 5, true, 1000, {{0, 500, 1, 0.1f}}, 10.0f, 50, {{0.2, 50}, {3, 50}}, 0},
    };
    for (const CountCase& c : cases) {
        // A fresh Runtime puts game time back at zero for each case.
        Runtime rt;
        ParticleSystem* ps = MakeSystem();
        // Stopped while its settings change, so that Play begins the cycle with all of them in
        // place.
        ps->Stop();
        ps->SetDuration(c.duration);
        ps->SetLoop(c.loop);
        ps->SetRateOverTime(c.rate);
        ps->Bursts() = c.bursts;
        // Equal bounds take the random spread out of the lifetime, which makes the death times
        // predictable.
        ps->SetLifetime(c.lifetime, c.lifetime);
        ps->SetMaxParticles(c.maxParticles);
        ps->Play();
        for (const auto& [at, count] : c.expected) {
            RunUntil(rt, at);
            EXPECT_NEAR(ps->ParticleCount(), count, c.tolerance) << c.name << " at " << at << " s";
        }
    }
}

TEST(ParticleSystem, PlayStopClearAndIsPlaying) {
    Runtime rt;
    ParticleSystem* ps = MakeSystem();
    ps->Stop();
    ps->SetLoop(false);
    ps->SetDuration(1);
    ps->SetLifetime(0.5f, 0.5f);
    ps->Bursts() = {{0, 8, 1, 0.1f}};
    EXPECT_FALSE(ps->IsPlaying());

    ps->Play();
    RunUntil(rt, 0.1);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 8);

    ps->Stop();  // emission ends, the living particles play out
    // A system counts as playing while it emits or still has living particles; IsEmitting reports
    // the first part alone.
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsEmitting());
    RunUntil(rt, 0.3);
    EXPECT_EQ(ps->ParticleCount(), 8);
    RunUntil(rt, 0.7);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());

    ps->Play();  // a stopped system starts its cycle over: the burst fires again
    RunUntil(rt, 0.8);
    EXPECT_EQ(ps->ParticleCount(), 8);
    // The first flag includes child systems, the second drops the living particles at once, so
    // nothing is left to keep it playing.
    ps->Stop(true, true);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());

    ps->Play();
    RunUntil(rt, 0.9);
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsPlaying()) << "clearing a playing system keeps it playing";

    // A finished one-shot plays again from the start.
    RunUntil(rt, 3.0);
    EXPECT_FALSE(ps->IsPlaying());
    ps->Play();
    RunUntil(rt, 3.1);
    EXPECT_EQ(ps->ParticleCount(), 8);
}

TEST(ParticleSystem, PlayAndStopReachChildSystems) {
    Runtime rt;
    ParticleSystem* parent = MakeSystem("Parent");
    ParticleSystem* child = MakeSystem("Child");
    child->transform()->SetParent(parent->transform());
    for (ParticleSystem* p : {parent, child}) {
        // Passing false stops this system alone, so each one is stopped by its own call and the
        // later Play on the parent is what starts the child.
        p->Stop(false);
        p->Bursts() = {{0, 3, 1, 0.1f}};
        p->SetLifetime(5, 5);
    }
    parent->Play();
    RunUntil(rt, 0.1);
    EXPECT_EQ(child->ParticleCount(), 3);
    parent->Stop(true, true);
    EXPECT_EQ(child->ParticleCount(), 0);
    EXPECT_FALSE(child->IsPlaying());
}

TEST(ParticleSystem, TimeScaleZeroFreezesTheSimulation) {
    Runtime rt;
    ParticleSystem* ps = MakeSystem();
    // Play is not called here: a new system is already playing. At 30 per second and 0.3 s of life
    // it holds about 9 particles.
    ps->SetRateOverTime(30);
    ps->SetLifetime(0.3f, 0.3f);
    RunUntil(rt, 0.5);
    const int before = ps->ParticleCount();
    ASSERT_GT(before, 0);
    Time::SetTimeScale(0);
    // Counts frames because RunUntil needs moving game time. The 120 frames would be 2 s, far
    // beyond the 0.3 s lifetime, so particles that aged would have died.
    for (int i = 0; i < 120; ++i)
        rt.Tick(kFrame);
    EXPECT_EQ(ps->ParticleCount(), before);
}

TEST(ParticleSystem, GravitySpeedAndShapesPlaceParticles) {
    Runtime rt;
    // Gravity alone: after one second a particle has fallen about g/2.
    ParticleSystem* falling = MakeSystem();
    falling->Stop();
    falling->SetSpace(SimulationSpace::World);
    falling->SetGravityModifier(1);
    falling->SetShape(ParticleShape::Point, 0);
    falling->SetLifetime(5, 5);
    // Emit adds particles at once, even to a stopped system.
    falling->Emit(1);
    RunUntil(rt, 1.0);
    ASSERT_EQ(falling->ParticleCount(), 1);
    // Stepping at 1/60 s can miss the exact fall of 4.905 by about 9.81 / 120 = 0.08, which the
    // tolerance covers.
    EXPECT_NEAR(falling->Particles()[0].position.y, -9.81f / 2, 0.12f);

    // A cone points along the object's forward axis, within its angle; a sphere stays within its radius.
    GameObject* go = GameObject::Create("Cone");
    go->transform()->SetEulerAngles({-90, 0, 0});  // forward turns to +y
    auto* cone = go->AddComponent<ParticleSystem>();
    cone->Stop();
    cone->SetSpace(SimulationSpace::World);
    cone->SetShape(ParticleShape::Cone, 0.5f, 20);
    cone->SetSpeed(3, 3);
    cone->Emit(200);
    // No frame has run since Emit, so these are still the birth positions and velocities.
    for (const auto& p : cone->Particles()) {
        EXPECT_NEAR(glm::length(p.velocity), 3, 1e-4f);
        EXPECT_LE(math::Angle(p.velocity, go->transform()->Forward()), 20.01f);
        EXPECT_NEAR(p.position.y, 0, 1e-5f) << "cone particles start on its base disc";
    }
    auto* sphere = GameObject::Create("Sphere")->AddComponent<ParticleSystem>();
    sphere->Stop();
    sphere->SetShape(ParticleShape::Sphere, 2);
    sphere->SetSpeed(1, 1);
    sphere->Emit(200);
    float farthest = 0;
    for (const auto& p : sphere->Particles()) {
        farthest = std::max(farthest, glm::length(p.position));
        EXPECT_NEAR(glm::dot(glm::normalize(p.position), glm::normalize(p.velocity)), 1, 1e-3f)
            << "sphere particles fly outward";
    }
    EXPECT_LE(farthest, 2.0f + 1e-4f);
    // Particles bunched at the centre would pass the upper bound alone; this shows that the radius
    // of 2 is really used.
    EXPECT_GT(farthest, 1.5f);
}

TEST(ParticleSystem, LocalParticlesFollowTheEmitterWorldOnesStayBehind) {
    Runtime rt;
    ParticleSystem* local = MakeSystem("Local");
    ParticleSystem* world = MakeSystem("World");
    for (ParticleSystem* p : {local, world}) {
        p->Stop();
        p->SetShape(ParticleShape::Point, 0);
        p->SetLifetime(5, 5);
    }
    world->SetSpace(SimulationSpace::World);
    local->Emit(1);
    world->Emit(1);
    // Both objects move after their particle was born, which is what tells the two spaces apart.
    local->transform()->SetPosition({5, 0, 0});
    world->transform()->SetPosition({5, 0, 0});
    rt.Tick(kFrame);
    const Vector3 localWorld = local->transform()->TransformPoint(local->Particles()[0].position);
    EXPECT_NEAR(localWorld.x, 5, 1e-5f);
    EXPECT_NEAR(world->Particles()[0].position.x, 0, 1e-5f);
}

TEST(ParticleSystem, SizeAndColourChangeOverLife) {
    Runtime rt;
    ParticleSystem* ps = MakeSystem();
    ps->Stop();
    ps->SetLifetime(1, 1);
    ps->SetSize(2, 2);
    ps->SetSizeOverLifetime(1, 0);
    ps->SetColors(Color(1, 0, 0, 1), Color(0, 0, 1, 0));
    ps->Emit(1);
    RunUntil(rt, 0.5);
    // The reference points into the system's own list, so no frame may run while it is in use.
    const auto& p = ps->Particles().at(0);
    // Taken from the particle's real age, so the blends are checked tightly, apart from how frames
    // land near 0.5 s.
    const float t = p.age / p.lifetime;
    EXPECT_NEAR(ps->SizeOf(p), 2 * (1 - t), 1e-5f);
    const Color c = ps->ColorOf(p);
    EXPECT_NEAR(c.r, 1 - t, 1e-5f);
    EXPECT_NEAR(c.b, t, 1e-5f);
    EXPECT_NEAR(c.a, 1 - t, 1e-5f);
    EXPECT_NEAR(t, 0.5f, 0.02f);
}

TEST(ParticleSystem, TheSameSeedGivesTheSameParticles) {
    Runtime rt;
    std::vector<ParticleSystem*> systems;
    // All three run under the same Runtime and see identical frames, leaving the seed as the only
    // difference.
    for (int seed : {7, 7, 8}) {
        ParticleSystem* p = MakeSystem("Seeded");
        p->Stop();
        p->SetShape(ParticleShape::Sphere, 1);
        p->SetSpeed(1, 4);
        p->SetLifetime(1, 3);
        p->SetRateOverTime(40);
        p->SetRandomSeed(seed);
        p->Play();
        systems.push_back(p);
    }
    RunUntil(rt, 0.75);
    const auto& a = systems[0]->Particles();
    const auto& b = systems[1]->Particles();
    const auto& c = systems[2]->Particles();
    // 40 per second for 0.75 s gives about 30, and none has died since the shortest life is 1 s.
    ASSERT_GT(a.size(), 20u);
    // Must hold before the loop, which indexes both lists by the size of the first.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].lifetime, b[i].lifetime);
    }
    EXPECT_NE(a[0].velocity, c[0].velocity) << "another seed gives other particles";
}
