// The humanoid clips and controllers of content/animation/humanoid/, played on the shared enemy body:
// the graph's parameters must reach the states the enemy nodes expect, the blows must land when the
// attack nodes deal them, and no clip may pull a limb off its joint or leave a pose behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/RunOptions.h"
#include "game/GameTypes.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;
const std::string kHumanoid = "animation/humanoid/";

/// Each loadout's controller, when its attack deals the blow (the attack's `_animationDelay`), and
/// how far out of the fist (the hand point's +z) the striking end is (a bat's end; 0 for a fist).
struct Loadout {
    const char* controller;
    float blowAt;
    float strikeLength;
};
const Loadout kLoadouts[] = {
    {"HumanoidMelee", 0.30f, 0},   {"HumanoidMeleeWeapon", 0.32f, 0.7f}, {"HumanoidRanged", 0.35f, 0},
    {"HumanoidThrower", 0.42f, 0}, {"HumanoidPlasma", 0.50f, 0},         {"HumanoidSniper", 0.60f, 0},
};

/// A joint end in one part's local coordinates and the same point in its parent's.
struct JointEnd {
    const char* part;
    Vector3 inPart;
};
// Shoulders, elbows, waist, neck, hips and knees: the places the clips turn the limbs about.
const JointEnd kJointEnds[] = {
    {"Spine", {0, -0.22f, 0}},    {"Head", {0, -0.26f, 0}},     {"UpperArmL", {0, 0.17f, 0}},
    {"LowerArmL", {0, 0.17f, 0}}, {"UpperArmR", {0, 0.17f, 0}}, {"LowerArmR", {0, 0.17f, 0}},
    {"UpperLegL", {0, 0.22f, 0}}, {"LowerLegL", {0, 0.22f, 0}}, {"UpperLegR", {0, 0.22f, 0}},
    {"LowerLegR", {0, 0.22f, 0}},
};

std::vector<std::string> ClipFiles() {
    std::vector<std::string> out;
    const auto dir = std::filesystem::path(RAGLINE_SOURCE_DIR) / "content" / kHumanoid;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().stem().string();
        if (e.path().extension() == ".json" && name.rfind("Humanoid", 0) != 0) out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

class HumanoidAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        static bool registered = false;
        if (!registered) {
            RegisterEngineTypes(TypeRegistry::Instance());
            game::RegisterGameTypes(TypeRegistry::Instance());
            registered = true;
        }
        ContentLibrary::SetCurrent(&library);
        RunOptions options;
        options.headless = true;
        InstallSubsystems(runtime, options);
        runtime.CreateScene("Humanoid animation test", 1, "regular");
    }
    void TearDown() override { ContentLibrary::SetCurrent(nullptr); }

    /// An enemy-like root with the body nested under it and an animator playing `controller`.
    /// The runtime is never ticked, so the parts' bodies stay where the animator puts them.
    Animator* Body(const std::string& controller) {
        root = GameObject::Create("Enemy");
        Prefab body = library.LoadPrefab("templates/enemies/parts/EnemyBody.json");
        EXPECT_TRUE(body);
        if (!body) return nullptr;
        GameObject* armature = Instantiate(body, root->transform());
        armature->SetName("Armature");
        auto* animator = root->AddComponent<Animator>();
        auto asset = library.LoadAsset<AnimatorController>(kHumanoid + controller + ".json");
        EXPECT_TRUE(asset) << controller;
        animator->SetController(asset);
        return animator;
    }
    Transform* Part(const std::string& name) const {
        for (Transform* t : root->GetComponentsInChildren<Transform>(true))
            if (t->gameObject()->Name() == name) return t;
        ADD_FAILURE() << "no part " << name;
        return root->transform();
    }
    static void Step(Animator* a, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
            a->Update(kFrame);
    }
    /// The state playing, or the one being faded to.
    static AnimatorStateInfo Playing(Animator* a) {
        return a->IsInTransition(0) ? a->GetNextAnimatorStateInfo(0) : a->GetCurrentAnimatorStateInfo(0);
    }
    static std::string State(Animator* a) { return Playing(a).name; }
    /// How far the right hand's striking end is in front of the body, along the body's own forward.
    float Reach(float strikeLength = 0) const {
        Transform* hand = Part("HandR");
        const Vector3 end = hand->Position() + hand->Forward() * strikeLength - root->transform()->Position();
        return glm::dot(end, root->transform()->Forward());
    }

    ContentLibrary library{std::filesystem::path(RAGLINE_SOURCE_DIR) / "content"};
    Runtime runtime;
    GameObject* root = nullptr;
};

TEST_F(HumanoidAnimationTest, EveryLoadoutHasTheFiveParametersTheNodesDriveAndAllItsClips) {
    const std::map<std::string, AnimatorParameterType> wanted = {{"Fight", AnimatorParameterType::Bool},
                                                                 {"Attack", AnimatorParameterType::Trigger},
                                                                 {"IsStunned", AnimatorParameterType::Bool},
                                                                 {"Move", AnimatorParameterType::Bool},
                                                                 {"Rotate", AnimatorParameterType::Bool}};
    for (const Loadout& l : kLoadouts) {
        SCOPED_TRACE(l.controller);
        auto c = library.LoadAsset<AnimatorController>(kHumanoid + l.controller + ".json");
        ASSERT_TRUE(c);
        std::map<std::string, AnimatorParameterType> got;
        for (const AnimatorParameter& p : c->parameters)
            got[p.name] = p.type;
        EXPECT_EQ(got, wanted);
        ASSERT_EQ(c->layers.size(), 1u);
        std::set<std::string> states;
        for (const AnimatorState& s : c->layers[0].states) {
            states.insert(s.name);
            EXPECT_TRUE(s.clip) << s.name << " plays no clip";
        }
        EXPECT_EQ(states, (std::set<std::string>{"Idle", "Fight", "Attack", "Stunned", "Walk", "Turn"}));
        EXPECT_EQ(c->layers[0].defaultState, "Idle");
    }
}

TEST_F(HumanoidAnimationTest, TheGraphsParametersReachTheirStatesAndTheAttackReturnsToTheStance) {
    for (const Loadout& l : kLoadouts) {
        SCOPED_TRACE(l.controller);
        Animator* a = Body(l.controller);
        ASSERT_TRUE(a);
        Step(a, 0.5f);
        EXPECT_EQ(State(a), "Idle");

        a->SetBool("Fight", true);
        Step(a, 0.5f);
        EXPECT_EQ(State(a), "Fight");

        a->SetTrigger("Attack");
        Step(a, 2 * kFrame);
        EXPECT_EQ(State(a), "Attack");
        const float length = Playing(a).length;
        EXPECT_GT(length, l.blowAt + 0.2f) << "no follow-through after the blow";
        EXPECT_LT(length, 1.2f) << "an attack this long leaves the enemy open too long";
        Step(a, length + 0.3f);
        EXPECT_EQ(State(a), "Fight") << "the attack did not return to the stance";
        EXPECT_FALSE(a->GetBool("Attack")) << "the trigger was not consumed";

        // A stun cuts into a blow and hands back to the stance, or to idle once the fight is over.
        a->SetTrigger("Attack");
        Step(a, 0.1f);
        a->SetBool("IsStunned", true);
        Step(a, 0.3f);
        EXPECT_EQ(State(a), "Stunned");
        a->SetBool("IsStunned", false);
        Step(a, 0.5f);
        EXPECT_EQ(State(a), "Fight");
        a->SetBool("IsStunned", true);
        Step(a, 0.3f);
        a->SetBool("Fight", false);
        a->SetBool("IsStunned", false);
        Step(a, 0.5f);
        EXPECT_EQ(State(a), "Idle");

        // The waypoint walk: turn first, walk once turned, stand when arrived.
        a->SetBool("Rotate", true);
        Step(a, 0.3f);
        EXPECT_EQ(State(a), "Turn");
        a->SetBool("Rotate", false);
        a->SetBool("Move", true);
        Step(a, 0.3f);
        EXPECT_EQ(State(a), "Walk");
        a->SetBool("Fight", true);
        a->SetBool("Move", false);
        Step(a, 0.4f);
        EXPECT_EQ(State(a), "Fight");
        Object::Destroy(root);
    }
}

TEST_F(HumanoidAnimationTest, MeleeBlowsLandWithTheArmOutWhenTheAttackDealsThem) {
    for (const Loadout& l : {kLoadouts[0], kLoadouts[1]}) {
        SCOPED_TRACE(l.controller);
        Animator* a = Body(l.controller);
        ASSERT_TRUE(a);
        a->SetBool("Fight", true);
        Step(a, 1.0f);
        const float stance = Reach(l.strikeLength);
        a->SetTrigger("Attack");
        // Sample the attack frame by frame from the trigger, as the attack node's delay counts.
        float atBlow = 0, most = -1, least = 1e9f;
        for (int i = 1; i <= 60; ++i) {
            a->Update(kFrame);
            const float reach = Reach(l.strikeLength);
            most = std::max(most, reach);
            least = std::min(least, reach);
            if (std::abs(i * kFrame - l.blowAt) < kFrame / 2) atBlow = reach;
        }
        EXPECT_GT(most - least, 0.25f) << "the strike barely moves the arm";
        EXPECT_GT(atBlow, least + 0.8f * (most - least))
            << "the blow is dealt at " << l.blowAt << " s but the arm is not out then";
        EXPECT_LT(least, stance - 0.05f) << "no wind-up: the arm never draws back before the strike";
        Object::Destroy(root);
    }
}

TEST_F(HumanoidAnimationTest, TheBombLeavesOverTheShoulderAsTheArmWhipsForward) {
    const Loadout& l = kLoadouts[3];
    Animator* a = Body(l.controller);
    ASSERT_TRUE(a);
    a->SetBool("Fight", true);
    Step(a, 1.0f);
    a->SetTrigger("Attack");
    float before = Reach(), fastest = 0, atRelease = 0, heightAtRelease = 0;
    for (int i = 1; i <= 60; ++i) {
        a->Update(kFrame);
        const float reach = Reach();
        const float speed = (reach - before) / kFrame;
        before = reach;
        fastest = std::max(fastest, speed);
        if (std::abs(i * kFrame - l.blowAt) < kFrame / 2) {
            atRelease = speed;
            heightAtRelease =
                Part("HandR")->Position().y - Part("UpperArmR")->TransformPoint({0, 0.17f, 0}).y;
        }
    }
    EXPECT_GT(fastest, 3.0f) << "the throwing arm never whips forward";
    EXPECT_GT(atRelease, 0.6f * fastest) << "the bomb leaves at " << l.blowAt << " s, not in the whip";
    EXPECT_GT(heightAtRelease, 0.1f) << "the bomb should leave above the shoulder";
}

TEST_F(HumanoidAnimationTest, RangedAttacksShootAlongTheBodysForwardAndKick) {
    for (const Loadout& l : {kLoadouts[2], kLoadouts[4], kLoadouts[5]}) {
        SCOPED_TRACE(l.controller);
        // A gun in HandR points along the point's +z; at the shot it must point where the body faces.
        Animator* a = Body(l.controller);
        ASSERT_TRUE(a);
        a->SetBool("Fight", true);
        Step(a, 1.0f);
        const Vector3 aimed = Part("HandR")->Forward();
        a->SetTrigger("Attack");
        Step(a, l.blowAt / 2);
        EXPECT_LT(glm::dot(Part("HandR")->Forward(), aimed), 0.995f) << "no tell before the shot";
        Step(a, l.blowAt / 2);
        const Vector3 barrel = Part("HandR")->Forward();
        EXPECT_GT(glm::dot(barrel, root->transform()->Forward()), 0.95f);
        Step(a, 0.06f);
        EXPECT_GT(Part("HandR")->Forward().y, barrel.y + 0.2f) << "no recoil: the muzzle does not kick up";
        Object::Destroy(root);
    }
}

TEST_F(HumanoidAnimationTest, ClipsNameOnlyTheBodysPartsAndEachWritesTheSameProperties) {
    Body("HumanoidMelee");
    std::set<std::pair<std::string, std::string>> first;
    const std::vector<std::string> clips = ClipFiles();
    ASSERT_GE(clips.size(), 9u);
    for (const std::string& name : clips) {
        SCOPED_TRACE(name);
        auto clip = library.LoadAsset<AnimationClip>(kHumanoid + name + ".json");
        ASSERT_TRUE(clip);
        std::set<std::pair<std::string, std::string>> written;
        for (const ClipCurve& c : clip->curves) {
            EXPECT_NE(root->transform()->Find(c.path), nullptr) << c.path << " is not in the body";
            EXPECT_TRUE(c.property.rfind("localPosition.", 0) == 0 ||
                        c.property.rfind("localEulerAngles.", 0) == 0)
                << c.property;
            EXPECT_FALSE(c.keys.empty()) << c.path;
            written.insert({c.path, c.property});
        }
        // A state that leaves a property out keeps whatever the previous state wrote to it.
        if (first.empty())
            first = written;
        else
            EXPECT_EQ(written, first) << "a clip that skips a limb leaves the last state's pose on it";
    }
}

TEST_F(HumanoidAnimationTest, NoClipPullsALimbOffItsJointOrPushesAFootThroughTheFloor) {
    ASSERT_TRUE(Body("HumanoidMelee"));
    // Where each joint end sits in its parent before anything moves: the clips must keep it there.
    std::map<std::string, Vector3> rest;
    for (const JointEnd& j : kJointEnds) {
        Transform* part = Part(j.part);
        rest[j.part] = part->Parent()->InverseTransformPoint(part->TransformPoint(j.inPart));
    }
    for (const std::string& name : ClipFiles()) {
        SCOPED_TRACE(name);
        auto clip = library.LoadAsset<AnimationClip>(kHumanoid + name + ".json");
        ASSERT_TRUE(clip);
        float worstGap = 0, lowestSole = 1;
        std::string worstPart;
        const float length = clip->Length();
        for (int step = 0; step <= 40; ++step) {
            const float t = length * static_cast<float>(step) / 40;
            std::map<Transform*, std::pair<Vector3, Vector3>> pose;  // position, Euler angles
            for (const ClipCurve& c : clip->curves) {
                Transform* part = root->transform()->Find(c.path);
                ASSERT_NE(part, nullptr) << c.path;
                auto [at, fresh] = pose.try_emplace(part, part->LocalPosition(), part->LocalEulerAngles());
                const int axis = c.property.back() - 'x';
                if (c.property.rfind("localPosition.", 0) == 0)
                    at->second.first[axis] = c.Evaluate(t);
                else
                    at->second.second[axis] = c.Evaluate(t);
            }
            for (const auto& [part, value] : pose) {
                part->SetLocalPosition(value.first);
                part->SetLocalRotation(math::Euler(value.second));
            }
            for (const JointEnd& j : kJointEnds) {
                Transform* part = Part(j.part);
                const float gap = glm::distance(part->TransformPoint(j.inPart),
                                                part->Parent()->TransformPoint(rest[j.part]));
                if (gap > worstGap) {
                    worstGap = gap;
                    worstPart = j.part;
                }
            }
            for (const char* shin : {"LowerLegL", "LowerLegR"})
                lowestSole = std::min(lowestSole, Part(shin)->TransformPoint({0, -0.26f, 0}).y);
        }
        EXPECT_LT(worstGap, 0.02f) << worstPart << " comes off its joint";
        EXPECT_GT(lowestSole, -0.04f) << "a foot sinks into the floor";
    }
}

TEST_F(HumanoidAnimationTest, HandPointsHoldAWeaponAlongTheForearmWithTheThumbSideForward) {
    Animator* a = Body("HumanoidMelee");
    ASSERT_TRUE(a);
    Transform* hand = Part("HandR");
    Transform* forearm = Part("LowerArmR");
    EXPECT_EQ(hand->Parent(), forearm);
    EXPECT_EQ(Part("HandL")->Parent(), Part("LowerArmL"));
    EXPECT_EQ(Part("Back")->Parent(), Part("Spine"));
    // At rest the arm hangs: out of the fist is down, the thumb side faces where the body faces.
    EXPECT_GT(glm::dot(hand->Forward(), Vector3(0, -1, 0)), 0.99f);
    EXPECT_GT(glm::dot(hand->Up(), root->transform()->Forward()), 0.99f);
    EXPECT_LT(hand->Position().y, forearm->Position().y - 0.15f) << "the point is not at the fist";
}

}  // namespace
