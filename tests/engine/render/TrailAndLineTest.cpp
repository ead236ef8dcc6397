#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Moves its object by `step` every 1/60 s of game time, like a flying projectile.
class Mover : public Component {
public:
    Vector3 step{0};

protected:
    void Update() override { transform()->Translate(step * (Time::DeltaTime() * 60.0f)); }
};

struct TrailCase {
    const char* name;
    float time;
    float minDistance;
    float stepPerFrame;
    int movingFrames;
    int expectedWhileMoving;  // points right after the last moving frame
};

}  // namespace

// A point per frame of motion (when each step clears the minimum distance, every other frame when it
// takes two steps), and each point expires `time` game seconds after it was dropped.
TEST(TrailRenderer, PointsAreDroppedByDistanceAndExpireAfterTheirTime) {
    const TrailCase cases[] = {
        {"every frame, lives 0.25 s", 0.25f, 0.1f, 0.2f, 60, 15},
        {"every frame, lives 1 s, short flight", 1.0f, 0.1f, 0.2f, 20, 20},
        {"every second frame", 1.0f, 0.3f, 0.2f, 40, 20},
    };
    for (const TrailCase& c : cases) {
        Runtime rt;
        GameObject* go = GameObject::Create("Bomb");
        auto* trail = go->AddComponent<TrailRenderer>();
        trail->SetTime(c.time);
        trail->SetMinVertexDistance(c.minDistance);
        auto* mover = go->AddComponent<Mover>();
        mover->step = Vector3(c.stepPerFrame, 0, 0);
        for (int i = 0; i < c.movingFrames; ++i)
            rt.Tick(kFrame);
        EXPECT_NEAR(trail->PositionCount(), c.expectedWhileMoving, 1) << c.name;
        // Oldest first, each dropped at a later game time and farther along.
        for (int i = 1; i < trail->PositionCount(); ++i) {
            EXPECT_LT(trail->Points()[i - 1].time, trail->Points()[i].time) << c.name;
            EXPECT_LT(trail->Points()[i - 1].position.x, trail->Points()[i].position.x) << c.name;
        }
        mover->step = Vector3(0);
        const double stoppedAt = rt.GetTime().gameTime;
        const double newest = trail->Points().back().time;
        while (rt.GetTime().gameTime < newest + c.time - 0.03) {
            rt.Tick(kFrame);
            for (const auto& p : trail->Points())
                EXPECT_LT(rt.GetTime().gameTime - p.time, c.time) << c.name;
        }
        EXPECT_GE(trail->PositionCount(), 1) << c.name << ": the newest point outlives the older ones";
        while (rt.GetTime().gameTime < stoppedAt + c.time + 0.05)
            rt.Tick(kFrame);
        EXPECT_EQ(trail->PositionCount(), 0) << c.name;
    }
}

TEST(TrailRenderer, ClearEmittingAndPausedTime) {
    Runtime rt;
    GameObject* go = GameObject::Create("Bomb");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->SetTime(0.5f);
    auto* mover = go->AddComponent<Mover>();
    mover->step = Vector3(0, 0.5f, 0);
    for (int i = 0; i < 10; ++i)
        rt.Tick(kFrame);
    ASSERT_EQ(trail->PositionCount(), 10);

    // A cleared trail starts again where the object is, without a streak from the old points.
    trail->Clear();
    go->transform()->SetPosition({100, 0, 0});
    rt.Tick(kFrame);
    ASSERT_EQ(trail->PositionCount(), 1);
    EXPECT_NEAR(trail->Points()[0].position.x, 100, 1e-4f);

    trail->SetEmitting(false);
    for (int i = 0; i < 5; ++i)
        rt.Tick(kFrame);
    EXPECT_EQ(trail->PositionCount(), 1) << "no new points while not emitting";

    // Points live in game time: a paused game keeps them.
    trail->SetEmitting(true);
    for (int i = 0; i < 5; ++i)
        rt.Tick(kFrame);
    const int count = trail->PositionCount();
    Time::SetTimeScale(0);
    for (int i = 0; i < 120; ++i)
        rt.Tick(kFrame);
    EXPECT_EQ(trail->PositionCount(), count);
}

TEST(LineRenderer, PointListGrowsShrinksAndRefusesBadIndices) {
    Runtime rt;
    GameObject* go = GameObject::Create("Web");
    auto* line = go->AddComponent<LineRenderer>();
    EXPECT_EQ(line->PositionCount(), 0);
    line->SetPositionCount(2);
    line->SetPosition(0, {1, 2, 3});
    line->SetPosition(1, {4, 5, 6});
    line->SetPositionCount(4);  // new points copy the last one
    EXPECT_EQ(line->GetPosition(3), Vector3(4, 5, 6));
    line->SetPositionCount(1);
    ASSERT_EQ(line->PositionCount(), 1);
    EXPECT_EQ(line->GetPosition(0), Vector3(1, 2, 3));

    LogCapture log;
    line->SetPosition(5, {0, 0, 0});
    line->SetPosition(-1, {0, 0, 0});
    EXPECT_EQ(line->PositionCount(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);

    line->SetPositionCount(0);
    EXPECT_EQ(line->PositionCount(), 0);
}

TEST(LineRenderer, LocalPointsFollowTheObject) {
    Runtime rt;
    GameObject* go = GameObject::Create("Guide");
    go->transform()->SetPosition({10, 0, 0});
    go->transform()->SetEulerAngles({0, 0, 90});
    go->transform()->SetLocalScale({2, 2, 2});
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {1, 0, 0}});
    EXPECT_EQ(line->WorldPositions()[1], Vector3(1, 0, 0)) << "world-space points are used as they are";
    line->SetUseWorldSpace(false);
    const auto world = line->WorldPositions();
    EXPECT_NEAR(world[0].x, 10, 1e-5f);
    EXPECT_NEAR(world[1].x, 10, 1e-4f);
    EXPECT_NEAR(std::abs(world[1].y), 2, 1e-4f);
}
