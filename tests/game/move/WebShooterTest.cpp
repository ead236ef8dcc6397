// The web shooter and its connect joint: the first web at level start, sticky and non-sticky
// surfaces, walls in the way, a new touch while a web flies, side heroes' scatter, letting go at
// the level's end and at death, and the spring dragging the hero to the point.
#include <gtest/gtest.h>

#include "WebRig.h"

namespace web_test {
namespace {

class ShooterTest : public WebTest {
protected:
    // One hero whose right hand is nearest to its anchor, hanging after its first web.
    Hero Hanging(float jointSpeed = 10, float ropeSpeed = 100) {
        // The right hand is 6 below the anchor and the left about 6.08 away, so the first web
        // belongs to connections[1].
        Hero h =
            MakeHero("Hero", {0, 0, 0}, {0.5f, 6, 0}, {{-0.5f, 0, 0}, {0.5f, 0, 0}}, jointSpeed, ropeSpeed);
        Steps(1);
        // If the web never connects, this gives up at the step limit and returns an unconnected
        // hero, so tests assert the state they depend on.
        StepUntil([&] { return h.joint->IsConnected; });
        return h;
    }
};

TEST_F(ShooterTest, AtStartTheHeroFiresItsFirstWebFromTheLimbNearestTheAnchor) {
    // Opened before the hero exists so that the event of the very first web is counted.
    EventLog::Capture log;
    Hero h = MakeHero("Hero", {0, 0, 0}, {0.5f, 6, 0}, {{-0.5f, 0, 0}, {0.5f, 0, 0}});
    int attached = 0;
    // Subscribed before the first step, since the web is already flying after it.
    h.joint->Attached.Subscribe([&attached] { ++attached; });
    EXPECT_EQ(h.anchor->transform()->Parent(), nullptr) << "the anchor leaves the hero";
    Steps(1);
    EXPECT_TRUE(h.joint->IsShoots);
    EXPECT_FALSE(h.connections[1]->IsTied()) << "not tied while the web flies";
    StepUntil([&] { return h.joint->IsConnected; });
    EXPECT_TRUE(h.joint->IsConnected);
    EXPECT_FALSE(h.joint->IsShoots);
    EXPECT_EQ(h.shooter->ConnectedLimb(), h.connections[1]);
    EXPECT_TRUE(h.connections[1]->IsTied());
    EXPECT_FALSE(h.connections[0]->IsTied());
    EXPECT_EQ(attached, 1);
    EXPECT_EQ(log.Count("Attached"), 1);
    EXPECT_EQ(CountEffects("Attach"), 1);
    // Two seconds let the tied hand settle at the anchor and the free one fall well past 5 units.
    // The 0.3 tolerance leaves room for swing and for the spring stretching under the hand's
    // weight.
    Steps(100);
    const Vector3 hand = h.hands[1]->Position();
    EXPECT_NEAR(hand.x, 0.5f, 0.3f);
    EXPECT_NEAR(hand.y, 6.0f, 0.3f) << "pulled up to the anchor and held there";
    EXPECT_LT(h.hands[0]->Position().y, -5.0f) << "the other hand is free and falls";
}

TEST_F(ShooterTest, StickyWallTakesTheHeroToThePoint) {
    // The wall spans x from 11 to 13, so the touched point lies right on its near face.
    BoxCollider* wall = Wall("Wall", {12, 6, 0}, {2, 20, 2});
    Hero h = Hanging();
    // Opened after the first web has attached, so the count below covers the second web alone.
    EventLog::Capture log;
    const Vector3 touched{11, 8, 0};
    Lift(touched, wall);
    EXPECT_EQ(h.shooter->ConnectedLimb(), h.connections[1]) << "the hand nearest the touch";
    StepUntil([&] { return h.joint->IsConnected; });
    ASSERT_TRUE(h.joint->IsConnected);
    EXPECT_EQ(log.Count("Attached"), 1);
    EXPECT_NEAR(h.joint->CurrentPoint().x, 11.0f, 1e-3f) << "the wall's face";
    // Measured as soon as the web connects, before the spring has had time to move the hand far;
    // it is the baseline for the drag checked below.
    const float before = glm::distance(h.hands[1]->Position(), h.joint->CurrentPoint());
    // Five seconds for the anchor to travel to the point and for the hand to follow it on the
    // spring.
    Steps(250);
    EXPECT_LT(glm::distance(h.anchor->transform()->Position(), h.joint->CurrentPoint()), 1e-4f)
        << "the anchor reached the point";
    const float after = glm::distance(h.hands[1]->Position(), h.joint->CurrentPoint());
    EXPECT_GT(before, 8.0f);
    EXPECT_LT(after, 1.0f) << "the spring dragged the hand there";
    ASSERT_EQ(h.joint->Rope()->Points().size(), 2u) << "the web is drawn while it holds";
}

TEST_F(ShooterTest, NonStickySurfaceShowsTheWebSpringBackWithoutAttaching) {
    // Same shape and place as the sticky wall; only the layer differs, so the layer alone decides
    // the outcome.
    BoxCollider* slick = Wall("Slick", {12, 6, 0}, {2, 20, 2}, JointConnectDetector::kNonStickyLayer);
    Hero h = Hanging();
    EventLog::Capture log;
    int attached = 0;
    h.joint->Attached.Subscribe([&attached] { ++attached; });
    // Drops the effects of the first web. Otherwise its Attach would spoil the zero count below,
    // and effectPoints[0] would be the wrong point.
    effects.clear();
    effectPoints.clear();
    Lift({11, 8, 0}, slick);
    EXPECT_FALSE(h.connections[1]->IsTied()) << "the old web is let go first";
    StepUntil([&] { return CountEffects("Dettach") > 0; });
    ASSERT_EQ(CountEffects("Dettach"), 1);
    EXPECT_NEAR(effectPoints[0].x, 11.0f, 1e-3f) << "the web reached the surface";
    // Taken when the web springs back, so the later fall is measured from the moment nothing holds
    // the hero.
    const float handYAtRelease = h.hands[1]->Position().y;
    // Waits for both the drawn rope to empty and the shot to end, as either could come first.
    StepUntil([&] { return h.joint->Rope()->Points().empty() && !h.joint->IsShoots; }, 200);
    // A further 1.2 seconds give the hand time to fall and would expose an attachment that came
    // late.
    Steps(60);
    EXPECT_EQ(attached, 0);
    EXPECT_EQ(log.Count("Attached"), 0);
    EXPECT_EQ(CountEffects("Attach"), 0);
    EXPECT_FALSE(h.joint->IsConnected);
    EXPECT_FALSE(h.joint->IsShoots);
    for (LimbConnection* c : h.connections)
        EXPECT_FALSE(c->IsTied());
    EXPECT_LT(h.hands[1]->Position().y, handYAtRelease - 1.0f) << "the hero hangs free and falls";
    EXPECT_EQ(h.joint->Rope()->End()->GetComponent<MeshRenderer>()->Enabled(), false) << "tip hidden";
}

TEST_F(ShooterTest, WallInTheWayCatchesTheWebAndDecidesIfItSticks) {
    struct Case {
        int layer;
        bool sticks;
    };
    for (const Case c : {Case{0, true}, Case{JointConnectDetector::kNonStickyLayer, false}}) {
        // Centre 5 and width 1 put the near face at x = 4.5, between the limb at 0 and the target
        // at 20.
        GameObject* go =
            Wall("Wall " + std::to_string(c.layer), {5, 0, 0}, {1, 30, 2}, c.layer)->gameObject();
        GameObject* hand = GameObject::Create("Hand");
        hand->transform()->SetPosition({0, 0, 0});
        // Lets a step pass between placing the wall and casting the ray against it.
        Steps(1);
        InputData sky;
        sky.Point = {20, 0, 0};  // beyond the wall, over nothing
        bool connect = false;
        const Vector3 p =
            go->AddComponent<JointConnectDetector>()->GetConnectPoint({0, 0, 0}, sky, sky.Point, connect, 0);
        EXPECT_NEAR(p.x, 4.5f, 1e-3f) << "where the ray from the limb meets the wall";
        EXPECT_EQ(connect, c.sticks);
        // A clear way: the point asked for comes back unchanged.
        InputData near;
        // The touch at y = 1 and the target at y = 1.5 differ on purpose: the result must be the
        // target passed in, not the touch.
        near.Point = {2, 1, 0};
        const Vector3 q = go->GetComponent<JointConnectDetector>()->GetConnectPoint({0, 0, 0}, near,
                                                                                    {2, 1.5f, 0}, connect, 0);
        EXPECT_EQ(q, Vector3(2, 1.5f, 0));
        // In the non-sticky case the flag arrives here as false from the call above, so true shows
        // that the method writes it on a clear way too.
        EXPECT_TRUE(connect);
        // Removed at once, because the next case puts its wall in the same place.
        Object::DestroyImmediate(go);
        Object::DestroyImmediate(hand);
    }
}

TEST_F(ShooterTest, TouchedNonStickyColliderStopsTheWebEvenWithAClearWay) {
    // The box spans x from 29.5 to 30.5, far beyond the target at 3. The ray cannot meet it, so
    // only the touched collider can turn sticking off.
    BoxCollider* slick = Wall("Slick", {30, 0, 0}, {1, 1, 1}, JointConnectDetector::kNonStickyLayer);
    InputData d;
    d.Point = {3, 0, 0};
    d.HitCollider = slick;
    // Starts as true so that the false below must have been written by the call.
    bool connect = true;
    GameObject::Create("Detector")
        ->AddComponent<JointConnectDetector>()
        ->GetConnectPoint({0, 0, 0}, d, d.Point, connect, 0);
    EXPECT_FALSE(connect);
}

TEST_F(ShooterTest, NewTouchWhileAWebFliesAbandonsItForTheNearestLimbToTheNewPoint) {
    Hero h = Hanging(10, 10);  // a slow web: 0.2 units per step
    Lift({6, 6, 0});
    // The target is more than 5 units from the hand, over 25 steps at this speed, so after 3 steps
    // the web is surely still in the air.
    Steps(3);
    ASSERT_TRUE(h.joint->IsShoots);
    EXPECT_EQ(h.shooter->ConnectedLimb(), h.connections[1]);
    Lift({-6, 6, 0});
    EXPECT_EQ(h.shooter->ConnectedLimb(), h.connections[0]);
    // Checked after every step, since an abandoned web that tied its limb for a moment would not
    // show in the final state.
    bool rightEverTied = false;
    for (int i = 0; i < 400 && !h.joint->IsConnected; ++i) {
        Steps(1);
        rightEverTied |= h.connections[1]->IsTied();
    }
    ASSERT_TRUE(h.joint->IsConnected);
    EXPECT_FALSE(rightEverTied) << "the abandoned web never ties its limb";
    EXPECT_TRUE(h.connections[0]->IsTied());
    EXPECT_FALSE(h.connections[1]->IsTied());
    EXPECT_EQ(h.joint->CurrentPoint(), Vector3(-6, 6, 0));
}

TEST_F(ShooterTest, SideHeroesScatterTheirShotsTheMainHeroAimsExactly) {
    // The heroes stand 5 apart in z, with one hand each, so limb choice plays no part and only the
    // aim differs.
    Hero main = MakeHero("Main", {0, 0, 0}, {0, 6, 0}, {{0, 0, 0}});
    Hero side = MakeHero("Side", {0, 0, 5}, {0, 6, 5}, {{0, 0, 0}});
    side.shooter->SetRandomTapScale({3, 3});
    // Set before the first step, so the shooters can tell main from side from their first web on.
    GameplayLinks::MainHero = [&main]() -> Component* { return main.unit; };
    Steps(1);
    StepUntil([&] { return main.joint->IsConnected && side.joint->IsConnected; });
    // A fixed seed gives the same scatter on every run.
    Random::InitState(7);
    bool moved = false;
    for (int i = 0; i < 8; ++i) {
        const Vector3 touched{float(i) - 4, 8, 5};
        // No step is needed between touches: the target is already set when Lift returns, and each
        // new touch replaces the web still flying.
        Lift(touched);
        EXPECT_EQ(main.joint->CurrentPoint(), touched);
        const Vector3 off = side.joint->CurrentPoint() - touched;
        EXPECT_EQ(off.z, 0.0f);
        // With a scale of 3 and 3 the shots stay in a circle of radius 3; a square would allow
        // corners about 4.24 away. The small extra covers rounding.
        EXPECT_LE(glm::length(off), 3.0f + 1e-4f);
        // One shifted shot is enough, as a single random offset may happen to be near zero.
        moved |= glm::length(off) > 1e-3f;
    }
    EXPECT_TRUE(moved) << "scattered around the touch";
}

TEST_F(ShooterTest, EveryHeroLetsGoAtTheLevelsEnd) {
    for (int ending = 0; ending < 2; ++ending) {
        // Each ending gets its own world, so nothing released by the first one carries over. The
        // loops tick this runtime directly because Steps would advance the fixture's.
        Runtime local;
        local.CreateScene("ending");
        local.GetTime().fixedDeltaTime = kStep;
        local.AddSubsystem<PhysicsWorld>();
        // The fixture's panel is replaced by one made in this world, before the heroes are built.
        panel = GameObject::Create("InputPanel")->AddComponent<InputPanel>();
        FakeLevel* level = GameObject::Create("Level")->AddComponent<FakeLevel>();
        GameplayLinks::LevelFinish = [level] {
            return LevelFinishEvents{level, &level->LevelWin, &level->LevelFeild};
        };
        Hero a = MakeHero("A", {0, 0, 0}, {0, 6, 0}, {{0, 0, 0}});
        // At speed 5 this web covers 0.1 per step and needs about 60 steps for its 6 units, more
        // than the 40 allowed below. Hero A's web covers 2 per step and arrives in a few, so the
        // ending meets one held web and one flying.
        Hero b = MakeHero("B", {4, 0, 0}, {4, 6, 0}, {{0, 0, 0}}, 10, 5);  // its web is still flying
        for (int i = 0; i < 40 && !a.joint->IsConnected; ++i)
            local.Tick(kStep);
        ASSERT_TRUE(a.joint->IsConnected);
        ASSERT_TRUE(b.joint->IsShoots);
        (ending == 0 ? level->LevelWin : level->LevelFeild).Invoke();
        // Four seconds, longer than B's web would need to arrive, so a shot that had not been
        // dropped would show up as connected.
        for (int i = 0; i < 200; ++i)
            local.Tick(kStep);
        for (const Hero* h : {&a, &b}) {
            EXPECT_FALSE(h->joint->IsConnected) << "ending " << ending;
            EXPECT_FALSE(h->connections[0]->IsTied()) << "ending " << ending;
        }
    }
}

TEST_F(ShooterTest, DeadHeroIgnoresTouchesAndLetsGoWhenItDies) {
    Hero h = Hanging();
    // No step follows before the check: the limb must be untied within the death event itself.
    h.unit->Die();
    EXPECT_FALSE(h.connections[1]->IsTied()) << "death lets go of the web";
    Steps(100);
    // Read long after the release, so a change could come only from the touch that follows.
    const Vector3 before = h.joint->CurrentPoint();
    Lift({-8, 3, 0});
    Steps(5);
    EXPECT_EQ(h.joint->CurrentPoint(), before);
    EXPECT_FALSE(h.joint->IsShoots);
    EXPECT_FALSE(h.joint->IsConnected);
}

TEST_F(ShooterTest, DestroyedShooterLeavesThePanelAndTheHero) {
    Hero h = Hanging();
    // The counts before destruction show that there was one listener on each event, so the zeros
    // below mean it was removed.
    ASSERT_EQ(panel->TapUp.Count(), 1);
    ASSERT_EQ(h.unit->Died.Count(), 1);
    Object::Destroy(h.anchor);
    // Destroy takes effect during the step, not at the call.
    Steps(1);
    EXPECT_EQ(panel->TapUp.Count(), 0);
    EXPECT_EQ(panel->Tap.Count(), 0);
    EXPECT_EQ(panel->HoldTap.Count(), 0);
    EXPECT_EQ(h.unit->Died.Count(), 0);
    Lift({3, 3, 0});  // nobody left to shoot; must not reach the gone shooter
}

TEST_F(ShooterTest, AfterLettingGoTheAnchorTrailsTheFallingLimb) {
    Hero h = Hanging(10, 100);
    // Over a second for the hero to reach the anchor, so that the release starts from a steady
    // hang at about y = 6.
    Steps(60);
    h.shooter->Disconnect();
    EXPECT_FALSE(h.joint->IsConnected);
    EXPECT_FALSE(h.connections[1]->IsTied()) << "untied at once";
    // The trailing is measured only after the web has finished springing back.
    StepUntil([&] { return h.joint->Rope()->Points().empty(); }, 200);
    // Each step the anchor closes a fixed share (joint speed x step = 0.2) of its gap to the limb.
    for (int i = 0; i < 5; ++i) {
        const Vector3 anchor = h.anchor->transform()->Position();
        Steps(1);
        const Vector3 limb = h.connections[1]->Position();
        const Vector3 expected = anchor + (limb - anchor) * 0.2f;
        // The limb is read after the step, though the anchor may have used its earlier place. At
        // 10 units per second the limb moves 0.2 in a step, which shifts the expected point by
        // 0.04, still inside the tolerance.
        EXPECT_LT(glm::distance(h.anchor->transform()->Position(), expected), 0.05f) << i;
    }
    EXPECT_LT(h.anchor->transform()->Position().y, 5.5f) << "the anchor followed the hero down";
}

TEST_F(ShooterTest, LimbLostWhileTheWebFliesEndsTheShotWithoutHolding) {
    Hero h = Hanging(10, 10);
    Lift({6, 6, 0});
    Steps(2);
    ASSERT_TRUE(h.joint->IsShoots);
    const Vector3 anchorBefore = h.anchor->transform()->Position();
    // Destroys the connection object, not the hand. The web is then in flight with nothing to tie
    // when its tip arrives.
    Object::Destroy(h.connections[1]->gameObject());
    StepUntil([&] { return !h.joint->IsShoots; }, 400);
    EXPECT_FALSE(h.joint->IsShoots) << "the shot ended when the tip arrived";
    EXPECT_FALSE(h.joint->IsConnected);
    // Extra steps after the shot, since a holding loop would show itself only by moving the anchor
    // over time.
    Steps(20);
    EXPECT_EQ(h.anchor->transform()->Position(), anchorBefore) << "no holding loop drags the anchor";
    EXPECT_EQ(h.joint->GetComponent<LineRenderer>()->PositionCount(), 0) << "no web left drawn";
    EXPECT_FALSE(h.joint->Rope()->End()->GetComponent<MeshRenderer>()->Enabled()) << "tip hidden";
    Lift({-6, 6, 0});  // the other hand still shoots
    // The destroyed connection must be passed over when the nearest limb is chosen again.
    EXPECT_EQ(h.shooter->ConnectedLimb(), h.connections[0]);
}

TEST_F(ShooterTest, BiasShiftsEveryTarget) {
    Hero h = Hanging();
    // Added to the touched point axis by axis: (-3, 5, 0) plus (0, 0.5, 1) gives (-3, 5.5, 1), so
    // the depth shifts as well.
    h.joint->SetBias({0, 0.5f, 1});
    Lift({-3, 5, 0});
    EXPECT_EQ(h.joint->CurrentPoint(), Vector3(-3, 5.5f, 1));
}

}  // namespace
}  // namespace web_test
