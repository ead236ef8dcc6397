/*
 * Drives animators through small controllers built in code and checks the state they reach, the
 * pose they write and the callbacks they send. Most animator tests step the animator by hand with
 * Update, so that each check follows an exact amount of time; those about enabling and the time
 * scale go through Runtime::Tick instead. Clips mainly move localPosition.x, which makes the
 * active state readable as a number. The last tests do the same for aim constraints, measuring the
 * angle left to the target.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AimConstraint.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Rig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

namespace {

using P = AnimatorParameterType;

// A clip holding one value for `length` seconds.
std::shared_ptr<AnimationClip> Hold(const std::string& property, float value, float length = 1,
                                    std::string path = "") {
    // Two equal keys keep the curve flat; the second is there to give the clip its length. Hold(p,
    // 0, 2) is a two-second clip that stays at 0.
    auto c = std::make_shared<AnimationClip>();
    c->Curve(std::move(path), property, {{0, value}, {length, value}});
    return c;
}
std::shared_ptr<AnimationClip> Ramp(const std::string& property, float from, float to, float length) {
    // The empty path means the animator's own object. Between the keys the value runs linearly:
    // from 3 to 7 over 1 s it is 4 at 0.25 s.
    auto c = std::make_shared<AnimationClip>();
    c->Curve("", property, {{0, from}, {length, to}});
    return c;
}

// Behaviours are registered by type and named by string in a state, so a test never holds the
// instance. This pointer is how Recorder reaches the running test's list; while it is null,
// nothing is recorded.
std::vector<std::string>* g_calls = nullptr;

class Recorder : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator&, const AnimatorStateInfo& s, int) override { Log("enter " + s.name); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s, int) override { Log("update " + s.name); }
    void OnStateExit(Animator&, const AnimatorStateInfo& s, int) override { Log("exit " + s.name); }

private:
    static void Log(const std::string& s) {
        if (g_calls) g_calls->push_back(s);
    }
};

// Sets the bool "Hidden" once its state has played for its length times speed (as a hiding bar does).
class HideAfterPlay : public StateMachineBehaviour {
public:
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int) override {
        // The left side is the clip time played so far. With a length of 2 and a speed of 0.5 the
        // threshold is 1 s of clip time. The flag makes SetBool run once per visit to the state.
        if (!_hidden && s.normalizedTime * s.length >= s.length * s.speed) {
            _hidden = true;
            a.SetBool("Hidden", true);
        }
    }
    // Resets both the flag and the parameter, so that the next visit to the state counts afresh.
    void OnStateExit(Animator& a, const AnimatorStateInfo&, int) override {
        _hidden = false;
        a.SetBool("Hidden", false);
    }

private:
    bool _hidden = false;
};

// Gives each test a fresh runtime, one object to animate and an empty call list, with both
// behaviour types registered before a controller can name them.
class AnimatorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        StateMachineBehaviour::Register<Recorder>("Recorder");
        StateMachineBehaviour::Register<HideAfterPlay>("HideAfterPlay");
        g_calls = &calls;
    }
    // calls is declared last and so is destroyed before rt; clearing the pointer here keeps a late
    // callback from writing to a dead list.
    void TearDown() override { g_calls = nullptr; }

    // Keeps the controller in the fixture as well, so a test can go on editing it after the
    // animator has started.
    Animator* Make(std::shared_ptr<AnimatorController> c) {
        controller = std::move(c);
        auto* a = go->AddComponent<Animator>();
        a->SetController(controller);
        return a;
    }
    float X() const { return go->transform()->LocalPosition().x; }
    /// A camera at z -10 looking along +z at the origin.
    static GameObject* Eye() {
        // The camera keeps its default rotation. The origin is then on the screen and x = 100,
        // which the culling tests use, is well off it.
        GameObject* eye = GameObject::Create("Camera");
        eye->transform()->SetPosition({0, 0, -10});
        eye->AddComponent<Camera>();
        return eye;
    }
    /// An animator playing one clip, set to cull.
    Animator* Culling(std::shared_ptr<AnimationClip> clip) {
        auto c = std::make_shared<AnimatorController>();
        c->AddLayer("Base Layer").AddState("Play", std::move(clip));
        Animator* a = Make(c);
        a->SetCullingMode(AnimatorCullingMode::CullUpdateTransforms);
        return a;
    }

    // Has to stay the first member: go is created by its own initialiser, which needs a live
    // runtime, and members are destroyed in reverse order.
    Runtime rt;
    GameObject* go = GameObject::Create("animated");
    std::shared_ptr<AnimatorController> controller;
    std::vector<std::string> calls;
};

// Idle <-> Shown on the triggers "Show" / "Hide".
std::shared_ptr<AnimatorController> ShowHide() {
    // Neither transition sets a duration, so a switch is complete within the Update that fires it
    // and x jumps straight between 0 and 1. Idle is added first and is where an animator starts.
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Show", P::Trigger).AddParameter("Hide", P::Trigger);
    AnimatorLayer& l = c->AddLayer("Base Layer");
    l.AddState("Idle", Hold("localPosition.x", 0));
    l.AddState("Shown", Hold("localPosition.x", 1));
    l.AddTransition("Idle", "Shown").conditions = {{"Show", AnimatorConditionMode::If, 0}};
    l.AddTransition("Shown", "Idle").conditions = {{"Hide", AnimatorConditionMode::If, 0}};
    return c;
}

TEST_F(AnimatorFixture, ATriggerIsConsumedByTheTransitionItFires) {
    Animator* a = Make(ShowHide());
    a->Update(0.1f);
    EXPECT_EQ(X(), 0);
    a->SetTrigger("Show");
    a->Update(0.1f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Shown"));
    EXPECT_FALSE(a->GetBool("Show"));
    EXPECT_EQ(X(), 1);
    a->SetTrigger("Hide");
    a->Update(0.1f);
    // A second step on purpose: had "Show" survived its use, this one would lead back to Shown.
    a->Update(0.1f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));  // "Show" was used up: no bounce back

    // A trigger no transition can use stays set until one can.
    a->SetTrigger("Hide");
    // Idle has no transition that listens to "Hide", so the trigger stays pending.
    a->Update(0.1f);
    EXPECT_TRUE(a->GetBool("Hide"));
    a->SetTrigger("Show");
    a->Update(0.1f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Shown"));
    // The pending "Hide" acts only now: one Update took Idle to Shown, and it takes another to
    // leave again.
    a->Update(0.1f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FALSE(a->GetBool("Hide"));
}

TEST_F(AnimatorFixture, ExitTimeWaitsForTheNormalisedTime) {
    auto c = std::make_shared<AnimatorController>();
    AnimatorLayer& l = c->AddLayer("Base Layer");
    l.AddState("Intro", Hold("localPosition.x", 0, 2));
    l.AddState("Loop", Hold("localPosition.x", 1, 1), true);
    l.AddState("Done", Hold("localPosition.x", 2));
    auto& t1 = l.AddTransition("Intro", "Loop");
    t1.hasExitTime = true;
    t1.exitTime = 0.75f;  // 1.5 s of a 2 s clip
    Animator* a = Make(c);
    a->Update(1.0f);
    // 1.4 s of the 2 s clip is 0.7, just short of 0.75; the next 0.2 s brings it to 0.8.
    a->Update(0.4f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Intro"));
    a->Update(0.2f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Loop"));
    EXPECT_EQ(X(), 1);

    // In a looping state an exit time below 1 is passed once per loop.
    auto& t2 = controller->layers[0].AddTransition("Loop", "Done");
    t2.hasExitTime = true;
    t2.exitTime = 0.5f;
    a->Rebind();
    // Starts beyond the exit time of 0.5. The clip lasts 1 s, so seconds and normalised time are
    // the same number in the steps below.
    a->Play("Loop", 0, 0.6f);
    a->Update(0.3f);  // 0.6 -> 0.9: not passed
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Loop"));
    a->Update(0.5f);  // 0.9 -> 1.4: not passed
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Loop"));
    a->Update(0.2f);  // 1.4 -> 1.6: the second loop's 0.5 passed
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Done"));
}

TEST_F(AnimatorFixture, CrossFadeBlendsByElapsedOverDuration) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Go", P::Bool);
    AnimatorLayer& l = c->AddLayer("Base Layer");
    l.AddState("A", Hold("localPosition.x", 0));
    l.AddState("B", Hold("localPosition.x", 10));
    auto& t = l.AddTransition("A", "B");
    t.conditions = {{"Go", AnimatorConditionMode::If, 0}};
    t.duration = 0.5f;
    Animator* a = Make(c);
    a->Update(0.1f);
    a->SetBool("Go", true);
    a->Update(0.1f);  // the fade starts this frame
    EXPECT_TRUE(a->IsInTransition(0));
    // The frame that starts the fade gives B no weight yet, so x is still A's value.
    EXPECT_NEAR(X(), 0, 1e-4f);
    // Each step is a quarter of the 0.5 s fade, and B's 10 is weighted by 0.25, 0.5 and then 0.75.
    for (float expected : {2.5f, 5.0f, 7.5f}) {
        a->Update(0.125f);
        EXPECT_NEAR(X(), expected, 1e-3f);
    }
    // The fourth quarter completes the fade and makes B the current state.
    a->Update(0.125f);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B"));
    EXPECT_NEAR(X(), 10, 1e-4f);
}

TEST_F(AnimatorFixture, AnyStateLeavesEveryStateButNotItsOwnTarget) {
    auto c = ShowHide();
    c->AddParameter("Dead", P::Bool);
    AnimatorLayer& l = c->layers[0];
    l.AddState("Dying", Ramp("localPosition.x", 5, 6, 1));
    // An empty source name makes this a transition from any state.
    l.AddTransition("", "Dying").conditions = {{"Dead", AnimatorConditionMode::If, 0}};
    Animator* a = Make(c);
    for (const char* from : {"Idle", "Shown"}) {
        // Also puts "Dead" back to false; otherwise the second round would go to Dying before its
        // starting state had been tested.
        a->Rebind();
        a->Play(from, 0, 0);
        a->Update(0.1f);
        a->SetBool("Dead", true);
        a->Update(0.1f);
        EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Dying")) << from;
        a->Update(0.5f);  // would restart every frame if it could re-enter itself
        // The Update that enters Dying leaves it at time 0, so 0.5 s of a 1 s clip gives exactly
        // 0.5.
        EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f) << from;
    }
}

TEST_F(AnimatorFixture, BehavioursRunEnterUpdateExitAroundACrossFade) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Go", P::Trigger);
    AnimatorLayer& l = c->AddLayer("Base Layer");
    l.AddState("A", Hold("localPosition.x", 0)).behaviours = {"Recorder"};
    l.AddState("B", Hold("localPosition.x", 1)).behaviours = {"Recorder"};
    auto& t = l.AddTransition("A", "B");
    t.conditions = {{"Go", AnimatorConditionMode::If, 0}};
    // After the frame that starts it, two steps of 0.1 s finish the fade. The five updates below
    // therefore cover the time before it, its start, its middle, its end and the time after.
    t.duration = 0.2f;
    Animator* a = Make(c);
    a->Update(0.1f);
    a->SetTrigger("Go");
    a->Update(0.1f);
    a->Update(0.1f);
    a->Update(0.1f);
    a->Update(0.1f);
    const std::vector<std::string> expected = {
        "enter A",  "update A",              // first frame
        "enter B",  "update A", "update B",  // the fade starts
        "update A", "update B",              // fading
        "exit A",   "update B",              // the fade ends
        "update B",
    };
    // Compares the whole sequence, so a missing, doubled or misplaced call fails. A gets its exit
    // in place of an update on the frame where the fade ends.
    EXPECT_EQ(calls, expected);
}

TEST_F(AnimatorFixture, BehavioursSeeNormalisedTimeLengthAndSpeed) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Hidden", P::Bool).AddParameter("Show", P::Trigger);
    AnimatorLayer& l = c->AddLayer("Base Layer");
    AnimatorState& hide = l.AddState("Hide", Hold("localPosition.x", 0, 2));
    hide.behaviours = {"HideAfterPlay"};
    hide.speed = 0.5f;  // the bar hides after length x speed = 1 s of clip time, i.e. 2 s
    l.AddState("Show", Hold("localPosition.x", 1));
    l.AddTransition("Hide", "Show").conditions = {{"Show", AnimatorConditionMode::If, 0}};
    Animator* a = Make(c);
    // 1.9 s at half speed is 0.95 s of clip time, under the threshold of 1; the next 0.2 s makes
    // it 1.05.
    a->Update(1.9f);
    EXPECT_FALSE(a->GetBool("Hidden"));
    a->Update(0.2f);
    EXPECT_TRUE(a->GetBool("Hidden"));
    const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    // The length reported is the clip's own and is not stretched by the speed.
    EXPECT_NEAR(info.length, 2, 1e-5f);
    EXPECT_NEAR(info.speed, 0.5f, 1e-5f);
    // 2.1 s at half speed is 1.05 s of clip time, which is 0.525 of the 2 s clip.
    EXPECT_NEAR(info.normalizedTime, 2.1f * 0.5f / 2, 1e-4f);
    a->SetTrigger("Show");
    a->Update(0.1f);
    EXPECT_FALSE(a->GetBool("Hidden"));  // cleared on leaving the state
}

TEST_F(AnimatorFixture, PlayJumpsToAStateByFullPathAtANormalisedTime) {
    auto c = ShowHide();
    c->layers[0].AddState("Hide", Ramp("localPosition.x", 3, 7, 1));
    Animator* a = Make(c);
    a->Play("Base Layer.Hide", 0, 500);  // far past the end: a one-shot clip holds its last frame
    // A step of zero writes the pose for the time set by Play without moving on from it.
    a->Update(0);
    EXPECT_NEAR(X(), 7, 1e-5f);
    // The hash of the bare state name works as well as the full path. A quarter of the way from 3
    // to 7 is 4.
    a->Play(Animator::StringToHash("Hide"), 0, 0.25f);
    a->Update(0);
    EXPECT_NEAR(X(), 4, 1e-4f);
    a->SetSpeed(0);  // frozen where it was put
    a->Update(1);
    EXPECT_NEAR(X(), 4, 1e-4f);
    LogCapture log;
    // A name that matches no state is reported as a warning, which the capture opened just before
    // picks up.
    a->Play("Nowhere", 0, 0);
    EXPECT_TRUE(log.Contains("Nowhere", LogLevel::Warning));
}

TEST_F(AnimatorFixture, RebindRestoresTheEntryStateDefaultsAndBoundValues) {
    // Set before the animator exists, so that -3 is the value it finds when it binds.
    go->transform()->SetLocalPosition({-3, 0, 0});
    Animator* a = Make(ShowHide());
    a->SetTrigger("Show");
    a->Update(0.1f);
    EXPECT_EQ(X(), 1);
    // Left pending on purpose, to show that Rebind clears triggers too.
    a->SetTrigger("Hide");
    a->Rebind();
    // Read with no Update in between: Rebind itself writes the bound values back.
    EXPECT_EQ(X(), -3);  // the value it had when it was bound
    EXPECT_FALSE(a->GetBool("Hide"));
    a->Update(0.1f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorFixture, ControllerChangedAtRunTimeStartsAtItsEntryState) {
    Animator* a = Make(ShowHide());
    a->SetTrigger("Show");
    a->Update(0.1f);
    // Shares no state and no parameter with the first controller, so anything carried over from
    // that one would show.
    auto other = std::make_shared<AnimatorController>();
    other->AddLayer("Base Layer").AddState("Other", Hold("localPosition.x", 42));
    a->SetController(other);
    a->Update(0.1f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Other"));
    EXPECT_EQ(X(), 42);
    EXPECT_FALSE(a->HasParameter("Show"));
}

TEST_F(AnimatorFixture, DisabledAnimatorsHoldTheirPoseAndRestartWhenEnabled) {
    Animator* a = Make(ShowHide());
    // Stepped through the runtime, because the question is whether the runtime steps a disabled
    // animator.
    rt.Tick(0.1f);
    a->SetTrigger("Show");
    rt.Tick(0.1f);
    EXPECT_EQ(X(), 1);
    a->SetEnabled(false);
    // Neither state writes 9, so any step taken while disabled would be noticed.
    go->transform()->SetLocalPosition({9, 0, 0});
    rt.Tick(0.1f);
    EXPECT_EQ(X(), 9);  // not stepped while disabled
    a->SetEnabled(true);
    rt.Tick(0.1f);
    // It was in Shown when disabled; enabling it starts again from the entry state rather than
    // carrying on.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(X(), 0);
}

TEST_F(AnimatorFixture, LayersOverrideByWeightWithinTheirMask) {
    GameObject* child = GameObject::Create("Arm");
    child->transform()->SetParent(go->transform(), false);
    auto c = std::make_shared<AnimatorController>();
    AnimatorLayer& base = c->AddLayer("Base Layer");
    auto both = std::make_shared<AnimationClip>();
    // The base layer holds both objects at 0, so whatever shows up later comes from the upper
    // layer.
    both->Curve("", "localPosition.x", {{0, 0}, {1, 0}}).Curve("Arm", "localPosition.x", {{0, 0}, {1, 0}});
    base.AddState("Idle", both);
    AnimatorLayer& upper = c->AddLayer("Upper", 0.5f);
    upper.mask = {"Arm"};
    auto raise = std::make_shared<AnimationClip>();
    // Also moves the root, which the mask leaves out; without that curve the check on X() would
    // prove nothing.
    raise->Curve("", "localPosition.x", {{0, 8}, {1, 8}}).Curve("Arm", "localPosition.x", {{0, 8}, {1, 8}});
    upper.AddState("Raise", raise);
    Animator* a = Make(c);
    a->Update(0.1f);
    // Halfway from the base layer's 0 to the upper layer's 8.
    EXPECT_NEAR(child->transform()->LocalPosition().x, 4, 1e-4f);
    EXPECT_NEAR(X(), 0, 1e-4f);  // outside the mask
    // At full weight the upper layer replaces the base value, giving 8; at weight 0 the base value
    // 0 is back.
    a->SetLayerWeight(1, 1);
    a->Update(0.1f);
    EXPECT_NEAR(child->transform()->LocalPosition().x, 8, 1e-4f);
    a->SetLayerWeight(1, 0);
    a->Update(0.1f);
    EXPECT_NEAR(child->transform()->LocalPosition().x, 0, 1e-4f);
    a->SetLayerWeight(0, 0);  // the base layer always counts fully
    EXPECT_EQ(a->GetLayerIndex("Upper"), 1);
}

TEST_F(AnimatorFixture, ClipsAnimateInterfaceAlphaAndTheActiveFlag) {
    GameObject* badge = GameObject::Create("Badge");
    badge->transform()->SetParent(go->transform(), false);
    auto* group = go->AddComponent<CanvasGroup>();
    auto clip = std::make_shared<AnimationClip>();
    // Only the second curve is stepped: "active" stays 0 until 0.5 s and is 1 from then on. The
    // checks at 0.25 s and 0.75 s fall on either side of that, while alpha runs evenly and equals
    // the time.
    clip->Curve("", "alpha", {{0, 0}, {1, 1}})
        .Curve("Badge", "active", {{0, 0}, {0.5f, 1}}, CurveInterpolation::Constant);
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base Layer").AddState("Show", clip);
    Animator* a = Make(c);
    a->Update(0.25f);
    EXPECT_NEAR(group->Alpha(), 0.25f, 1e-4f);
    EXPECT_FALSE(badge->ActiveSelf());
    a->Update(0.5f);
    EXPECT_NEAR(group->Alpha(), 0.75f, 1e-4f);
    EXPECT_TRUE(badge->ActiveSelf());
}

TEST_F(AnimatorFixture, CullingLeavesAPoseOffTheScreenAloneWhileItsStatesRun) {
    GameObject* eye = Eye();
    GameObject* arm = GameObject::Create("Arm");
    arm->transform()->SetParent(go->transform(), false);
    auto raise = std::make_shared<AnimationClip>();
    // Drives the child's height, so that moving the root along x to leave the screen cannot
    // disturb the value being checked.
    raise->Curve("Arm", "localPosition.y", {{0, 0}, {1, 1}});
    Animator* a = Culling(raise);
    auto armY = [&] { return arm->transform()->LocalPosition().y; };

    a->Update(0.5f);
    EXPECT_FALSE(a->Culled());
    EXPECT_NEAR(armY(), 0.5f, 1e-4f);
    go->transform()->SetPosition({100, 0, 0});
    // The state moves on to 0.75 while the arm stays at the 0.5 written last.
    a->Update(0.25f);
    EXPECT_TRUE(a->Culled());
    EXPECT_NEAR(armY(), 0.5f, 1e-4f) << "off the screen the pose is left alone";
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 1e-4f) << "but the state plays on";
    go->transform()->SetPosition({0, 0, 0});
    // Returns at 0.75 + 0.1 = 0.85, not at 0.6 as it would if time had stopped while culled.
    a->Update(0.1f);
    EXPECT_FALSE(a->Culled());
    EXPECT_NEAR(armY(), 0.85f, 1e-4f) << "back on the screen it takes up the pose of the moment";

    // Other settings and situations animate whatever the camera sees.
    go->transform()->SetPosition({100, 0, 0});
    a->SetCullingMode(AnimatorCullingMode::AlwaysAnimate);
    a->Update(0.05f);
    EXPECT_FALSE(a->Culled());
    EXPECT_NEAR(armY(), 0.9f, 1e-4f);
    a->SetCullingMode(AnimatorCullingMode::CullUpdateTransforms);
    // Removed at once, since the very next Update must find no camera. The object is still at x =
    // 100 and set to cull, so only the missing camera can explain that it animates.
    Object::DestroyImmediate(eye);
    a->Update(0.05f);
    EXPECT_FALSE(a->Culled()) << "without a camera nothing is culled";
    EXPECT_NEAR(armY(), 0.95f, 1e-4f);
}

TEST_F(AnimatorFixture, CullingNeverHoldsBackPropertiesOtherThanTransforms) {
    // The camera is needed: with none in the scene nothing is culled and the test would pass for
    // the wrong reason.
    Eye();
    go->transform()->SetPosition({100, 0, 0});
    auto* group = go->AddComponent<CanvasGroup>();
    auto fade = std::make_shared<AnimationClip>();
    fade->Curve("", "alpha", {{0, 0}, {1, 1}});
    Animator* a = Culling(fade);
    a->Update(0.5f);
    EXPECT_FALSE(a->Culled());
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4f);
}

TEST_F(AnimatorFixture, UnscaledAnimatorsPlayWhileTheGameIsPaused) {
    // Starts on a controller without layers, so the one set below also covers a swap from an empty
    // controller.
    Animator* a = Make(std::make_shared<AnimatorController>());
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base Layer").AddState("Move", Ramp("localPosition.x", 0, 1, 1));
    a->SetController(c);
    a->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    // With scaled time stopped, only the unscaled clock can move the clip: five ticks of 0.1 s
    // take x to 0.5.
    Time::SetTimeScale(0);
    for (int i = 0; i < 5; ++i)
        rt.Tick(0.1f);
    EXPECT_NEAR(X(), 0.5f, 1e-3f);
    // Back on scaled time, the same five ticks add nothing and x stays at 0.5.
    a->SetUpdateMode(AnimatorUpdateMode::Normal);
    for (int i = 0; i < 5; ++i)
        rt.Tick(0.1f);
    EXPECT_NEAR(X(), 0.5f, 1e-3f);
}

TEST_F(AnimatorFixture, MissingParametersAndBehaviourTypesAreReported) {
    // Opened before Make, because the unknown behaviour is reported as soon as the controller is
    // set.
    LogCapture log;
    auto c = ShowHide();
    c->layers[0].states[0].behaviours = {"NoSuchBehaviour"};
    Animator* a = Make(c);
    EXPECT_TRUE(log.Contains("NoSuchBehaviour", LogLevel::Warning));
    a->SetBool("Nope", true);
    EXPECT_TRUE(log.Contains("Nope", LogLevel::Warning));
    // A parameter that does not exist reads as false, even after the attempt to set it.
    EXPECT_FALSE(a->GetBool("Nope"));
}

// ---------------------------------------------------------------- aim constraint

struct AimCase {
    float weight;
    // The angle left between the bone's +z axis and the direction to the target.
    float expectedDegreesToTarget;
};

TEST(AimConstraintTest, WeightBlendsBetweenThePoseAndTheAim) {
    // The bone points along +z; the target is straight up (+y): 90 degrees away.
    for (const AimCase& c : {AimCase{0, 90}, AimCase{0.5f, 45}, AimCase{1, 0}}) {
        // Each case gets its own runtime, so no object or pose carries over from the one before.
        Runtime rt;
        GameObject* root = GameObject::Create("root");
        GameObject* bone = GameObject::Create("bone");
        bone->transform()->SetParent(root->transform(), false);
        // Root and target share x and z, which makes the direction between them exactly +y. Away
        // from the origin, an aim that took the target's position for a direction would miss.
        root->transform()->SetPosition({1, 2, 3});
        GameObject* target = GameObject::Create("target");
        target->transform()->SetPosition({1, 12, 3});
        auto* aim = bone->AddComponent<AimConstraint>();
        aim->SetSourceObject(target->transform());
        aim->SetWeight(c.weight);
        // If each frame started from the last result, a weight of 0.5 would leave 45, 22.5 and
        // then 11.25 degrees instead of staying at 45.
        for (int i = 0; i < 3; ++i)
            rt.Tick(0.02f);  // repeated frames must not accumulate
        const Vector3 axis = bone->transform()->Rotation() * Vector3(0, 0, 1);
        EXPECT_NEAR(math::Angle(axis, Vector3(0, 1, 0)), c.expectedDegreesToTarget, 0.05f)
            << "weight " << c.weight;
    }
}

TEST(AimConstraintTest, RigWeightScalesAndRemovalRestoresThePose) {
    Runtime rt;
    GameObject* rigObject = GameObject::Create("rig");
    auto* rig = rigObject->AddComponent<Rig>();
    GameObject* bone = GameObject::Create("bone");
    // The constraint is never handed the rig; being under the rig's object is what puts the bone
    // under its weight.
    bone->transform()->SetParent(rigObject->transform(), false);
    GameObject* target = GameObject::Create("target");
    target->transform()->SetPosition({10, 0, 0});
    auto* aim = bone->AddComponent<AimConstraint>();
    aim->SetSourceObject(target->transform());
    // The target lies along +x, 90 degrees from the bone's +z, so half the weight leaves 45.
    rig->SetWeight(0.5f);
    rt.Tick(0.02f);
    const Vector3 axis = bone->transform()->Rotation() * Vector3(0, 0, 1);
    EXPECT_NEAR(math::Angle(axis, Vector3(1, 0, 0)), 45, 0.05f);
    Object::Destroy(aim);
    // The removal is checked after a tick, which gives the destroyed constraint time to go.
    rt.Tick(0.02f);
    // The bone was never turned by the test, so its own pose is the identity rotation.
    EXPECT_NEAR(math::Angle(bone->transform()->Rotation(), Quaternion(1, 0, 0, 0)), 0, 0.05f);
}

}  // namespace
