// The animation state of a figure: how keys blend, how the track ends or wraps, jumping in time,
// clearing, and how bone poses combine down the hierarchy.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/skeletal/SkeletalAnimationState.h"
#include "engine/skeletal/SkeletalFigureData.h"

using namespace engine;

namespace {

constexpr float kPi = 3.14159265f;

SkeletalFloatKey Key(float time, float value, SkeletalCurve curve = SkeletalCurve::Linear) {
    return {time, value, curve};
}

// Two bones (arm under root), one slot on the arm, and animations that key them.
std::shared_ptr<SkeletalFigureData> MakeFigure() {
    auto f = std::make_shared<SkeletalFigureData>();
    f->bones = {{"root", "", {1, 2}, 0, {1, 1}}, {"arm", "root", {2, 0}, 10, {1, 1}}};
    SkeletalSlotData slot;
    slot.name = "hand";
    slot.bone = "arm";
    slot.color = Color(1, 0, 0, 1);
    slot.shape.kind = SkeletalShapeKind::Circle;
    f->slots = {slot};

    // rotate: linear 0 -> 90 over [0, 1], eased back to 0 over [1, 2], stepped to 50 at 3.
    SkeletalAnimationData swing;
    swing.name = "Swing";
    SkeletalBoneTimeline arm;
    arm.bone = "arm";
    arm.rotate = {Key(0, 0), Key(1, 90, SkeletalCurve::EaseInOut), Key(2, 0, SkeletalCurve::Stepped),
                  Key(3, 50)};
    arm.translate = {{0, {0, 0}, SkeletalCurve::Linear}, {3, {3, -6}, SkeletalCurve::Linear}};
    arm.scale = {{0, {1, 1}, SkeletalCurve::Linear}, {3, {2, 4}, SkeletalCurve::Linear}};
    swing.bones = {arm};
    SkeletalSlotTimeline hand;
    hand.slot = "hand";
    hand.color = {{0, Color(1, 0, 0, 1), SkeletalCurve::Linear},
                  {3, Color(0, 0, 1, 0), SkeletalCurve::Linear}};
    hand.visible = {{0, true}, {1.5f, false}, {2.5f, true}};
    swing.slots = {hand};

    // root turns 90 degrees: the arm's setup offset (2, 0) then points up.
    SkeletalAnimationData turn;
    turn.name = "Turn";
    turn.duration = 4;
    SkeletalBoneTimeline root;
    root.bone = "root";
    root.rotate = {Key(0, 90), Key(4, 90)};
    turn.bones = {root};
    f->animations = {swing, turn};
    return f;
}

float ArmRotation(const SkeletalAnimationState& s) {
    return s.BonePoses()[1].rotation;
}

Vector2 WorldPoint(const SkeletalAnimationState& s, int bone, const Vector2& local) {
    return Vector2(s.BoneWorld()[static_cast<size_t>(bone)] * glm::vec3(local, 1));
}

}  // namespace

// Rotation keys add to the setup rotation (10): linear, eased and stepped segments, held before the
// first and after the last key.
TEST(SkeletalAnimationState, KeysBlendByTheirCurves) {
    const float eased = 0.5f - 0.5f * std::cos(0.25f * kPi);  // ease-in-out a quarter through
    const struct {
        float time;
        float offset;
        const char* what;
    } cases[] = {
        {0.0f, 0.0f, "first key"},
        {0.5f, 45.0f, "halfway along a linear segment"},
        {1.0f, 90.0f, "on a key"},
        {1.25f, 90.0f - 90.0f * eased, "a quarter into an eased segment"},
        {2.0f, 0.0f, "start of a stepped segment"},
        {2.99f, 0.0f, "end of a stepped segment holds its start"},
        {3.0f, 50.0f, "last key"},
    };
    SkeletalAnimationState state(MakeFigure());
    ASSERT_TRUE(state.SetAnimation("Swing", false));
    for (const auto& c : cases) {
        state.SetTrackTime(c.time);
        EXPECT_NEAR(ArmRotation(state), 10.0f + c.offset, 1e-3f) << c.what;
    }
    // Translation adds to the setup position, scale multiplies the setup scale.
    state.SetTrackTime(1.5f);
    EXPECT_NEAR(state.BonePoses()[1].position.x, 2.0f + 1.5f, 1e-4f);
    EXPECT_NEAR(state.BonePoses()[1].position.y, -3.0f, 1e-4f);
    EXPECT_NEAR(state.BonePoses()[1].scale.x, 1.5f, 1e-4f);
    EXPECT_NEAR(state.BonePoses()[1].scale.y, 2.5f, 1e-4f);
    // A bone with no keys keeps its setup pose.
    EXPECT_EQ(state.BonePoses()[0].position, Vector2(1, 2));
    EXPECT_EQ(state.BonePoses()[0].rotation, 0.0f);
}

TEST(SkeletalAnimationState, SlotColourBlendsAndVisibilitySteps) {
    SkeletalAnimationState state(MakeFigure());
    EXPECT_EQ(state.SlotColors()[0], Color(1, 0, 0, 1)) << "setup colour without an animation";
    ASSERT_TRUE(state.SetAnimation("Swing", false));
    const struct {
        float time;
        bool visible;
    } cases[] = {{0.0f, true}, {1.49f, true}, {1.5f, false}, {2.4f, false}, {2.5f, true}, {3.0f, true}};
    for (const auto& c : cases) {
        state.SetTrackTime(c.time);
        EXPECT_EQ(state.SlotVisible()[0] != 0, c.visible) << "at " << c.time;
    }
    state.SetTrackTime(1.5f);
    const Color c = state.SlotColors()[0];
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    EXPECT_NEAR(c.b, 0.5f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
}

// Without a duration the animation lasts until its last key (3 s). A looping track wraps; a
// non-looping one holds its last pose and reports that it is complete.
TEST(SkeletalAnimationState, LoopingWrapsAndNonLoopingHoldsItsEnd) {
    for (bool loop : {true, false}) {
        SkeletalAnimationState state(MakeFigure());
        ASSERT_TRUE(state.SetAnimation("Swing", loop));
        EXPECT_EQ(state.TrackTime(), 0.0f);
        for (int i = 0; i < 7; ++i)
            state.Update(0.5f);  // 3.5 s
        EXPECT_NEAR(state.TrackTime(), 3.5f, 1e-5f) << "track time keeps counting";
        if (loop) {
            EXPECT_NEAR(state.AnimationTime(), 0.5f, 1e-5f);
            EXPECT_NEAR(ArmRotation(state), 10.0f + 45.0f, 1e-3f);
            EXPECT_FALSE(state.IsComplete());
        } else {
            EXPECT_NEAR(state.AnimationTime(), 3.0f, 1e-5f);
            EXPECT_NEAR(ArmRotation(state), 10.0f + 50.0f, 1e-3f);
            EXPECT_TRUE(state.IsComplete());
        }
    }
}

// Setting the track time jumps straight to that pose: the same pose the track reaches by playing,
// wrapped into the animation when looping (negative times too).
TEST(SkeletalAnimationState, SettingTrackTimeGivesThePlayedPose) {
    SkeletalAnimationState played(MakeFigure());
    ASSERT_TRUE(played.SetAnimation("Swing", true));
    played.Update(1.25f);

    SkeletalAnimationState jumped(MakeFigure());
    ASSERT_TRUE(jumped.SetAnimation("Swing", true));
    const float times[] = {1.25f, 1.25f + 3.0f * 4, 1.25f - 3.0f};
    for (float t : times) {
        jumped.SetTrackTime(t);
        EXPECT_EQ(jumped.TrackTime(), t);
        EXPECT_NEAR(jumped.AnimationTime(), 1.25f, 1e-4f) << t;
        EXPECT_NEAR(ArmRotation(jumped), ArmRotation(played), 1e-2f) << t;
    }
    // Setting an animation starts it from its beginning.
    ASSERT_TRUE(jumped.SetAnimation("Swing", true));
    EXPECT_EQ(jumped.TrackTime(), 0.0f);
    EXPECT_NEAR(ArmRotation(jumped), 10.0f, 1e-4f);
}

TEST(SkeletalAnimationState, ClearReturnsToTheSetupPoseAndStopsTheTrack) {
    SkeletalAnimationState state(MakeFigure());
    ASSERT_TRUE(state.SetAnimation("Swing", true));
    state.Update(0.5f);
    ASSERT_NE(ArmRotation(state), 10.0f);
    state.Clear();
    EXPECT_FALSE(state.HasAnimation());
    EXPECT_EQ(state.AnimationName(), "");
    EXPECT_EQ(ArmRotation(state), 10.0f);
    EXPECT_EQ(state.SlotColors()[0], Color(1, 0, 0, 1));
    state.Update(1.0f);
    EXPECT_EQ(state.TrackTime(), 0.0f) << "an empty track does not advance";
}

TEST(SkeletalAnimationState, UnknownAnimationIsLoggedAndKeepsTheTrack) {
    SkeletalAnimationState state(MakeFigure());
    ASSERT_TRUE(state.SetAnimation("Swing", true));
    state.SetTrackTime(0.5f);
    LogCapture log;
    EXPECT_FALSE(state.SetAnimation("Dance", false));
    EXPECT_TRUE(log.Contains("Dance", LogLevel::Error));
    EXPECT_EQ(state.AnimationName(), "Swing");
    EXPECT_TRUE(state.Loop());
    EXPECT_EQ(state.TrackTime(), 0.5f);

    SkeletalAnimationState empty;  // no figure at all
    EXPECT_FALSE(empty.SetAnimation("Swing", true));
    EXPECT_TRUE(empty.BoneWorld().empty());
}

// A child's world transform is its parent's applied to its own: the arm's setup offset (2, 0) under a
// root turned 90 degrees at (1, 2) ends up at (1, 4); the arm's own rotation turns what hangs on it.
TEST(SkeletalAnimationState, BonesComposeDownTheHierarchy) {
    SkeletalAnimationState state(MakeFigure());
    ASSERT_TRUE(state.SetAnimation("Turn", true));
    state.Update(1.0f);
    const Vector2 armOrigin = WorldPoint(state, 1, {0, 0});
    EXPECT_NEAR(armOrigin.x, 1.0f, 1e-4f);
    EXPECT_NEAR(armOrigin.y, 4.0f, 1e-4f);
    // A point one unit along the arm: the arm points at 90 + 10 degrees.
    const Vector2 tip = WorldPoint(state, 1, {1, 0}) - armOrigin;
    const float a = (90.0f + 10.0f) * kPi / 180.0f;
    EXPECT_NEAR(tip.x, std::cos(a), 1e-4f);
    EXPECT_NEAR(tip.y, std::sin(a), 1e-4f);
}
