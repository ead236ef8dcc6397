// Teleport, flight and weapon drop: the teleport's waypoint cycle, its effects and "Move" flags, and
// MoveImmediate; a flyer's lap of L / speed seconds, its look ahead, freezing off the node; the drop
// of every listed weapon with no owner, and an empty list that only leaves the node.
#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/path/CurvePath.h"
#include "game/GameManager/TrashCollector.h"
#include "game/Units/Behavior/DropBehaviour.h"
#include "game/Units/Behavior/FlyMoveBehaviour.h"
#include "game/Units/Behavior/TeleportMoveBehaviour.h"
#include "game/Weapons/Staff.h"

#include "game/bossmoves/BossMovesFixture.h"

namespace unittest {
namespace {

using engine::Vector3;

// Exercises three boss nodes one at a time, calling Activate and Deactivate by hand in place of
// the graph. A teleport entry raises "Move", waits out its delay, then jumps and clears the flag,
// and the recorded effects show where it left and arrived. The flight tests compare the boss with
// the point its path gives for speed times elapsed time. The drop tests list staffs that only
// record the call, so what the node passes to them can be read back.
class Teleport : public BossMovesTest {
protected:
    void SetUp() override {
        effects = engine::GameObject::Create("Effects")->AddComponent<RecordingEffects>();
        Built b = MakeBoss(points[0]);
        teleport = AddNode<game::TeleportMoveBehaviour>(b.root, [this](game::TeleportMoveBehaviour* t) {
            std::vector<game::MoveData> datas;
            for (const Vector3& p : points)
                datas.push_back({p, 0});
            SetField(static_cast<engine::Component*>(t), "_moveDatas", datas);
            SetField(static_cast<engine::Component*>(t), "_teleportDelay", 0.5f);
        });
        Step();
    }
    void Enter() {
        // Leaving first makes each call a fresh entry, since staying in the node does not start
        // another teleport.
        teleport->Deactivate();
        teleport->Activate();
    }
    /// Positions of the effects of `type` made so far.
    std::vector<Vector3> EffectsAt(game::EffectType type) const {
        std::vector<Vector3> out;
        // The list keeps the order in which effects were made, so the result can be compared with
        // a sequence of points. Positions are read from the objects now, not stored when the
        // effects were made.
        for (const auto& [t, object] : effects->made)
            if (t == type) out.push_back(object->transform()->Position());
        return out;
    }

    // The first point is also where the boss is placed, so the first entry has to go to index 1
    // for a jump to be visible.
    const std::vector<Vector3> points{{0, 0, 0}, {5, 2, 0}, {-4, 6, 0}};
    RecordingEffects* effects = nullptr;
    game::TeleportMoveBehaviour* teleport = nullptr;
};

TEST_F(Teleport, SuccessiveEntriesCycleOneTwoZeroOne) {
    // Holds the start and then each landing, five positions after four entries: points 0, 1, 2, 0,
    // 1. Without its last element it lists the places left, and without its first the places
    // reached.
    std::vector<Vector3> left{points[0]};
    for (int expected : {1, 2, 0, 1}) {
        Enter();
        EXPECT_TRUE(controller->GetBool("Move")) << "waiting to teleport";
        Wait(0.4f);
        EXPECT_EQ(Position(), left.back()) << "still waiting";
        EXPECT_TRUE(controller->GetBool("Move"));
        // The two waits add up to 0.52 s, one frame past the 0.5 s delay.
        Wait(0.12f);
        EXPECT_EQ(teleport->CurrentPointNum(), expected);
        EXPECT_EQ(Position(), points[static_cast<size_t>(expected)]);
        EXPECT_FALSE(controller->GetBool("Move")) << "landed";
        left.push_back(Position());
        // Staying in the node does not teleport again.
        Wait(0.6f);
        EXPECT_EQ(Position(), left.back());
    }
    // A burst where it left and one where it arrived, per teleport.
    EXPECT_EQ(EffectsAt(game::EffectType::TeleportIn), std::vector<Vector3>(left.begin(), left.end() - 1));
    EXPECT_EQ(EffectsAt(game::EffectType::TeleportOut), std::vector<Vector3>(left.begin() + 1, left.end()));
}

TEST_F(Teleport, MoveImmediateTeleportsAtOnceAndCancelsTheWait) {
    Enter();
    Wait(0.2f);
    teleport->MoveImmediate();
    EXPECT_EQ(Position(), points[1]);
    EXPECT_FALSE(controller->GetBool("Move"));
    // About 0.3 s of the delay remained, so a wait that was still pending would have carried the
    // boss on to the third point.
    Wait(1);
    EXPECT_EQ(Position(), points[1]) << "the pending teleport was cancelled";
    EXPECT_EQ(EffectsAt(game::EffectType::TeleportOut).size(), 1u);
}

TEST_F(Teleport, LeavingTheNodeBeforeTheDelayStaysPut) {
    Enter();
    Wait(0.3f);
    teleport->Deactivate();
    Wait(1);
    EXPECT_EQ(Position(), points[0]);
    // The departure burst belongs to the jump itself, not to entering the node, so a cancelled
    // entry leaves no effect at all.
    EXPECT_TRUE(effects->made.empty());
}

TEST_F(Teleport, WithNoWaypointsItStaysButStillLands) {
    SetField(static_cast<engine::Component*>(teleport), "_moveDatas", std::vector<game::MoveData>{});
    // This spot is neither a waypoint nor the origin, so any jump would change the position.
    root->transform()->SetPosition({3, 3, 0});
    Enter();
    Wait(0.6f);
    EXPECT_EQ(Position(), Vector3(3, 3, 0));
    EXPECT_FALSE(controller->GetBool("Move")) << "the graph is not left waiting";
}

class Fly : public BossMovesTest {
protected:
    void SetUp() override {
        // The collector is created before the flight node because the path ends up under its node,
        // as the first flight test checks.
        engine::GameObject::Create("Trash")->AddComponent<game::TrashCollector>();
        Built b = MakeBoss({0, 0, 0});
        auto* pathObject = engine::GameObject::Create("FlightPath");
        // The path begins as a child of the boss, 3 above it, which puts its first point at (0, 3,
        // 0) in the world.
        pathObject->transform()->SetParent(b.root->transform(), false);
        pathObject->transform()->SetLocalPosition({0, 3, 0});
        path = pathObject->AddComponent<engine::CurvePath>();
        path->SetPoints({{0, 0, 0}, {4, 1, 0}, {6, 4, 0}, {1, 5, 0}, {-3, 2, 0}});
        fly = AddNode<game::FlyMoveBehaviour>(b.root, [this](game::FlyMoveBehaviour* f) {
            SetField(static_cast<engine::Component*>(f), "_flightPath", engine::Ref<engine::CurvePath>(path));
        });
        Step();
    }
    void SetSpeed(float speed) { SetField(static_cast<engine::Component*>(fly), "_speed", speed); }

    engine::CurvePath* path = nullptr;
    game::FlyMoveBehaviour* fly = nullptr;
};

TEST_F(Fly, ThePathStaysWhereItWasAuthoredWhenTheBossMoves) {
    // The new parent is what keeps the path still. As a child of the boss it would be carried
    // along by the very flight it guides.
    EXPECT_EQ(path->transform()->Parent(), game::TrashCollector::Node());
    const Vector3 start = path->PointAtDistance(0);
    EXPECT_LT(glm::length(start - Vector3(0, 3, 0)), 1e-4f);
    root->transform()->SetPosition({20, -7, 0});
    EXPECT_LT(glm::length(path->PointAtDistance(0) - start), 1e-4f);
}

TEST_F(Fly, IsBackAtItsStartAfterOneLap) {
    const float length = path->Length();
    const Vector3 start = path->PointAtDistance(0);
    SetSpeed(length / 2);  // one lap in 2 s: 100 frames
    fly->Activate();
    Step();
    // The first frame already moves the boss, by a hundredth of the lap: length / 2 times 0.02 s.
    EXPECT_LT(glm::length(Position() - path->PointAtDistance(length / 2 * kStep)), 1e-3f);
    EXPECT_NEAR(glm::length(variables->LookAtPoint - Position()), 0.1f, 5e-3f) << "looks just ahead";
    // With the single step above this makes 50 frames, or 1 s, which is half the lap. The next 50
    // close it.
    Step(49);
    EXPECT_GT(glm::length(Position() - start), 3.0f) << "half way round";
    Step(50);
    EXPECT_LT(glm::length(Position() - start), 2e-3f) << "a lap of L / speed seconds";
    // Leaving freezes the boss where it is on the path; coming back continues from there.
    Step(10);
    fly->Deactivate();
    const Vector3 at = Position();
    // Ten frames past the end of the lap, the next frame stays well clear of another one, so the
    // distance can be compared by simply adding one frame's flight.
    const float flown = fly->pathDistance;
    Step(30);
    EXPECT_EQ(Position(), at);
    fly->Activate();
    Step();
    EXPECT_NEAR(fly->pathDistance, flown + length / 2 * kStep, 1e-3f);
    EXPECT_LT(glm::length(Position() - path->PointAtDistance(flown + length / 2 * kStep)), 1e-3f);
}

/// Remembers how it was dropped.
class CountingStaff : public game::Staff {
public:
    void Activate() override {}
    void Deactivate() override {}
    // Only the argument is kept and the base class is not called, so a recorded null means a drop
    // with no owner.
    void Drop(game::Unit* unit) override { drops.push_back(unit); }
    std::vector<game::Unit*> drops;
};

class Drop : public BossMovesTest {
protected:
    game::DropBehaviour* MakeDrop(const std::vector<game::Staff*>& staff) {
        Built b = MakeBoss({0, 0, 0});
        std::vector<engine::Ref<game::Staff>> refs;
        for (game::Staff* s : staff)
            refs.emplace_back(s);
        auto* node = AddNode<game::DropBehaviour>(b.root, [&](game::DropBehaviour* d) {
            SetField(static_cast<engine::Component*>(d), "_staffToDrop", refs);
        });
        Step();
        return node;
    }
};

TEST_F(Drop, DropsEveryListedWeaponWithNoOwnerThenLeaves) {
    auto* a = engine::GameObject::Create("Axe")->AddComponent<CountingStaff>();
    auto* b = engine::GameObject::Create("Shield")->AddComponent<CountingStaff>();
    game::DropBehaviour* drop = MakeDrop({a, b});
    drop->Activate();
    // No frame has passed since Activate, so the node drops its weapons and leaves within that one
    // call.
    EXPECT_FALSE(drop->IsActive());
    // Comparing with a list of one null checks two things at once: a single drop, and no owner.
    EXPECT_EQ(a->drops, std::vector<game::Unit*>{nullptr});
    EXPECT_EQ(b->drops, std::vector<game::Unit*>{nullptr});
    // A weapon destroyed before the cue is skipped; the other still drops.
    engine::Object::DestroyImmediate(a->gameObject());
    drop->Activate();
    // The second drop shows that a weapon stays listed after being dropped. Only `b` is read here,
    // because `a` went with its object.
    EXPECT_EQ(b->drops.size(), 2u);
}

TEST_F(Drop, AnEmptyListOnlyLeavesTheNode) {
    // The capture opens before the node is built, so errors logged during the setup count as well.
    engine::LogCapture log;
    game::DropBehaviour* drop = MakeDrop({});
    drop->Activate();
    Step();
    EXPECT_FALSE(drop->IsActive());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(Position(), Vector3(0));
}

}  // namespace
}  // namespace unittest
