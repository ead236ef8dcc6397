// The game's own hero and enemy templates, loaded from content/ and run headless over a floor: the
// body, the web and the enemy's switch to a ragdoll have to work as the levels place them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "game/BController/BehaviourController.h"
#include "game/HitSystem/UnitHPBar.h"
#include "game/HitSystem/UnitLayers.h"
#include "game/Lines/RopeEnd.h"
#include "game/Move/ConnectJoint.h"
#include "game/Move/LimbConnection.h"
#include "game/Move/WebShooter.h"
#include "game/Ragdoll/RagdolledBone.h"
#include "game/Units/PlayerController.h"
#include "game/Units/PlayerInitializer.h"
#include "game/Units/StrongEnemy.h"
#include "support/TemplateFixture.h"

namespace {

using namespace engine;

using templatetest::kFrame;

// Rejects NaN as well as infinity in each coordinate, so one bad axis is enough to fail.
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// The body parts under a unit's object, as the ragdoll controller collects them.
std::vector<game::RagdolledBone*> Parts(GameObject* root) {
    // The true also takes in parts on inactive objects, so the count of 11 does not depend on what
    // is switched on.
    return root->GetComponentsInChildren<game::RagdolledBone>(true);
}

// Puts a static floor under whatever template a test places and holds the body check that the hero
// and enemy tests share; they differ only in the layer they pass to it.
class HeroTemplateTest : public templatetest::TemplateTest {
protected:
    HeroTemplateTest() : TemplateTest("Hero template test") {}

    void SetUp() override {
        TemplateTest::SetUp();
        GameObject* floor = GameObject::Create("Floor");
        // A box 1 high centred at -0.5 has its top at y = 0, so heights in the tests read directly
        // as heights above the floor. It reaches 30 to each side, wide enough for a swinging or
        // falling body to stay over it.
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({60, 1, 60});
    }

    /// The body: 11 parts on `layer`, one of each kind a humanoid needs, joined into one tree by
    /// limited joints between its own parts.
    void ExpectHumanoidBody(GameObject* root, int layer) {
        // A failed ASSERT in here leaves only this helper; the test that called it carries on with
        // its own checks.
        const std::vector<game::RagdolledBone*> parts = Parts(root);
        ASSERT_EQ(parts.size(), 11u);
        std::map<game::BoneType, int> kinds;
        // Gathered first, so that both ends of each joint below can be looked up among the unit's
        // own bodies.
        std::set<Rigidbody*> bodies;
        for (game::RagdolledBone* part : parts) {
            ++kinds[part->BoneData.BoneType];
            EXPECT_EQ(part->gameObject()->Layer(), layer) << part->gameObject()->Name();
            EXPECT_NE(part->GetComponent<Collider>(), nullptr) << part->gameObject()->Name();
            Rigidbody* body = part->GetComponent<Rigidbody>();
            ASSERT_NE(body, nullptr) << part->gameObject()->Name();
            EXPECT_GT(body->Mass(), 0.1f);
            bodies.insert(body);
        }
        // The counts add up to the 11 parts. Comparing whole maps also catches a kind that is
        // absent or not listed here, and a swap such as three Arm and one Leg, which the total
        // alone would let through.
        const std::map<game::BoneType, int> humanoid = {
            {game::BoneType::Hips, 1}, {game::BoneType::Spline, 1},   {game::BoneType::Head, 1},
            {game::BoneType::Arm, 2},  {game::BoneType::ForceArm, 2}, {game::BoneType::UpLeg, 2},
            {game::BoneType::Leg, 2}};
        EXPECT_EQ(kinds, humanoid);

        const std::vector<CharacterJoint*> joints = root->GetComponentsInChildren<CharacterJoint>(true);
        ASSERT_EQ(joints.size(), 10u);
        // Ten joints between eleven parts, each part but the hips held by exactly one: a tree.
        std::map<Rigidbody*, int> held;
        for (CharacterJoint* joint : joints) {
            Rigidbody* own = joint->GetComponent<Rigidbody>();
            EXPECT_TRUE(bodies.count(own)) << joint->gameObject()->Name();
            // A joint with no connected body fails here too, since null is never in the set. That
            // leaves the null test further down as a mere guard for the distance check.
            EXPECT_TRUE(bodies.count(joint->ConnectedBody()))
                << joint->gameObject()->Name() << " holds on to "
                << "something outside the body";
            EXPECT_NE(joint->ConnectedBody(), own);
            // The pivot sits where the two parts meet, not out in the air beside one of them.
            const Vector3 pivot = joint->WorldAnchor();
            // Measured from each part's own origin: a pivot may lie up to 0.35 from both, which
            // fits two neighbouring parts but not a joint tied to a distant one.
            EXPECT_LT(glm::distance(pivot, own->transform()->Position()), 0.35f)
                << joint->gameObject()->Name();
            if (Rigidbody* other = joint->ConnectedBody()) {
                EXPECT_LT(glm::distance(pivot, other->transform()->Position()), 0.35f)
                    << joint->gameObject()->Name();
            }
            // Keyed by the part that carries the joint. If one part carried two joints, the map
            // would end with 9 entries and a count of 2, failing both checks after the loop.
            ++held[own];
            EXPECT_GT(joint->Swing1Limit() + joint->Swing2Limit(), 0.0f);
            // The twist range must be less than a full turn, and the line above wants at least
            // some swing, so a joint is neither free to spin nor locked in both swing directions.
            EXPECT_LT(joint->HighTwistLimit() - joint->LowTwistLimit(), 360.0f) << "an unlimited joint";
        }
        EXPECT_EQ(held.size(), 10u);
        for (const auto& [body, n] : held)
            EXPECT_EQ(n, 1) << body->gameObject()->Name();
        // Every part reaches the hips through its joints.
        std::map<Rigidbody*, Rigidbody*> up;
        for (CharacterJoint* joint : joints)
            up[joint->GetComponent<Rigidbody>()] = joint->ConnectedBody();
        // The counts alone don't prove a tree: two parts held to each other plus nine parts joined
        // by eight joints also make 11 parts and 10 joints. Following the links upward from each
        // part exposes such a ring, because it never arrives at the hips.
        for (Rigidbody* body : bodies) {
            Rigidbody* at = body;
            // The longest chain in a tree of 11 parts has 10 links, so 11 hops always suffice; the
            // bound also ends the walk when the links form a ring. The hips have no entry in the
            // map, which stops the walk there.
            for (int hops = 0; hops < 11 && up.count(at); ++hops)
                at = up[at];
            EXPECT_EQ(at->GetComponent<game::RagdolledBone>()->BoneData.BoneType, game::BoneType::Hips)
                << body->gameObject()->Name();
        }
    }
};

struct HeroCase {
    const char* path;
    game::SkinType skin;
};

// The fixture already derives from the test base class, so only the parameter interface is added.
// Plain TEST_F tests can then go on using HeroTemplateTest without a parameter.
class HeroTemplates : public HeroTemplateTest, public ::testing::WithParamInterface<HeroCase> {};

// Checks the wiring first, then lets the physics run: 1.5 seconds for the web to stick, then 300
// ticks that record the worst distances, judged once the loop is over. The drawing and health bar
// checks come last because they look at the hero after it has moved.
TEST_P(HeroTemplates, HangsFromItsWebByAHandOrFootWithoutComingApart) {
    const Vector3 spawn(0, 2, 0);
    GameObject* root = Place(GetParam().path, spawn);
    ASSERT_NE(root, nullptr);
    auto* hero = root->GetComponentInChildren<game::PlayerController>(true);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->SkinType(), GetParam().skin);
    ASSERT_NE(hero->Hips(), nullptr);
    ASSERT_NE(hero->Head(), nullptr);
    ExpectHumanoidBody(root, game::UnitLayers::HeroBones);

    game::WebShooter* shooter = hero->WebShooter();
    ASSERT_NE(shooter, nullptr);
    // The mask has one bit per layer. The body check above has just found the hero's parts on this
    // layer, so this one bit keeps the web's ray off the whole body.
    EXPECT_NE(shooter->IgnoreRaycast() & (1 << game::UnitLayers::HeroBones), 0)
        << "the web would hit the hero";
    ASSERT_NE(shooter->LimbConnections(), nullptr);
    // A connection on each hand and each foot, each tied by a spring to a limb of this hero.
    std::map<game::BoneType, int> limbs;
    for (const auto& ref : shooter->LimbConnections()->LimbConnections()) {
        ASSERT_TRUE(ref);
        Rigidbody* limb = ref->ConnectedBody();
        ASSERT_NE(limb, nullptr) << ref->gameObject()->Name() << " has no limb";
        EXPECT_TRUE(limb->transform()->IsChildOf(root->transform()));
        auto* part = limb->GetComponent<game::RagdolledBone>();
        ASSERT_NE(part, nullptr);
        ++limbs[part->BoneData.BoneType];
    }
    // Four connections in all. One tied to an Arm or UpLeg instead would add a key to the map and
    // fail the comparison.
    const std::map<game::BoneType, int> handsAndFeet = {{game::BoneType::ForceArm, 2},
                                                        {game::BoneType::Leg, 2}};
    EXPECT_EQ(limbs, handsAndFeet);
    game::ConnectJoint* joint = shooter->ConnectJoint();
    ASSERT_NE(joint, nullptr);
    ASSERT_NE(joint->Rope(), nullptr);

    Run(1.5f);  // the first web flies up to the anchor and the hero is pulled up to it
    ASSERT_TRUE(joint->IsConnected) << "the first web did not stick";
    // Copied once the web has stuck and kept fixed, so the distances below are measured from one
    // point even if the shooter were to move later.
    const Vector3 anchor = shooter->transform()->Position();
    game::LimbConnection* held = joint->ConnectedLimb();
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(held->IsTied());

    // Over the next seconds the pull-up swings out and settles: no part flies off or through the
    // floor, the holding limb stays on the web, and in the end the hero hangs still below it.
    const std::vector<game::RagdolledBone*> parts = Parts(root);
    // Worst values seen: spread is a part's distance from the hips, farthestLimb the holding
    // limb's distance from the anchor over the whole run, settledLimb the same over the last 60
    // ticks only.
    float spread = 0, farthestLimb = 0, settledLimb = 0;
    for (int i = 0; i < 300; ++i) {
        runtime.Tick(kFrame);
        for (game::RagdolledBone* part : parts) {
            const Vector3 p = part->transform()->Position();
            // Must come before the maximum is taken: std::max(spread, NaN) returns spread, so a
            // broken position would otherwise leave no trace in the result.
            ASSERT_TRUE(Finite(p)) << part->gameObject()->Name();
            spread = std::max(spread, glm::distance(p, hero->Hips()->Position()));
        }
        const float limb = glm::distance(held->Position(), anchor);
        farthestLimb = std::max(farthestLimb, limb);
        // Ticks 240 to 299 count as settled. The swing before them is held only to the looser
        // limit of 2.0, the rest to 0.8.
        if (i >= 240) settledLimb = std::max(settledLimb, limb);
    }
    EXPECT_LT(farthestLimb, 2.0f) << "the web lets the hero drop far below it";
    EXPECT_LT(settledLimb, 0.8f) << "the spring lets the limb sag away from the web";
    EXPECT_LT(spread, 1.6f) << "a part came away from the body";
    // A limb within 0.8 of the anchor and hips within 1.6 of the parts put the hips at most about
    // 2.4 below the anchor, just inside this limit.
    EXPECT_GT(hero->Hips()->Position().y, anchor.y - 2.5f) << "the hero does not hang from the web";
    // A kinematic body ignores gravity and joints, so a frozen hero could pass the distance checks
    // without hanging from anything.
    for (game::RagdolledBone* part : parts)
        EXPECT_FALSE(part->GetComponent<Rigidbody>()->IsKinematic());

    // The web is drawn from the limb to the tip, and the tip is shown at the anchor.
    auto* line = shooter->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->PositionCount(), 2);
    game::RopeEnd* tip = joint->Rope()->End();
    ASSERT_NE(tip, nullptr);
    EXPECT_LT(glm::distance(tip->Position(), anchor), 0.01f);
    auto* tipMesh = tip->GetComponent<MeshRenderer>();
    ASSERT_NE(tipMesh, nullptr);
    EXPECT_TRUE(tipMesh->Enabled());

    // The health bar was made and follows the head.
    auto* initializer = root->GetComponent<game::PlayerInitializer>();
    ASSERT_NE(initializer, nullptr);
    ASSERT_NE(initializer->HpBar(), nullptr);
    EXPECT_EQ(initializer->HpBar()->MaxHealth(), hero->MaxHealth());
    EXPECT_LT(glm::distance(initializer->HpBar()->transform()->Position(), hero->Head()->Position()), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Skins, HeroTemplates,
                         ::testing::Values(HeroCase{"templates/heroes/DefaultHero.json",
                                                    game::SkinType::DefaultHero},
                                           HeroCase{"templates/heroes/Skin1.json", game::SkinType::Skin1},
                                           HeroCase{"templates/heroes/Skin2.json", game::SkinType::Skin2},
                                           HeroCase{"templates/heroes/Skin3.json", game::SkinType::Skin3}),
                         [](const auto& info) {
                             // The file's stem becomes the last part of the test's name, as in
                             // Skins/HeroTemplates.HangsFromItsWebByAHandOrFootWithoutComingApart/DefaultHero.
                             // Stems must therefore be unique and hold only letters, digits and
                             // underscores.
                             std::string name = std::filesystem::path(info.param.path).stem().string();
                             return name;
                         });

// Runs one enemy through its life: it stands for two seconds, is touched by a stand-alone hero
// part until it dies, then falls. The height and layer found while it stands are what the ragdoll
// is compared with.
TEST_F(HeroTemplateTest, TestEnemyStandsUntilKilledThenFallsAsARagdoll) {
    GameObject* platform = GameObject::Create("Platform");
    // Its top is at y = 1, where the enemy is placed, so the body has a drop of 1 to the floor if
    // it slides off.
    platform->transform()->SetPosition({0, 0.5f, 0});
    platform->AddComponent<BoxCollider>()->SetSize({3, 1, 3});
    GameObject* root = Place("templates/enemies/TestEnemy.json", {0, 1, 0});
    ASSERT_NE(root, nullptr);
    auto* enemy = root->GetComponent<game::StrongEnemy>();
    ASSERT_NE(enemy, nullptr);
    auto* graph = root->GetComponent<game::BehaviourController>();
    ASSERT_NE(graph, nullptr);
    ExpectHumanoidBody(root, game::UnitLayers::EnemyBones);
    int died = 0;
    // Counts the calls instead of setting a flag, so that a second death report, at the blow or
    // during the fall, shows up in the checks below.
    enemy->Died.Subscribe([&died](game::Unit*) { ++died; });

    Run(2);
    for (const char* name : {"BalanceIsLost", "IsStunned", "IsDead"})
        EXPECT_FALSE(graph->GetBool(name)) << name;
    EXPECT_TRUE(enemy->IsActive()) << "the graph did not move into its idle node";
    const std::vector<game::RagdolledBone*> parts = Parts(root);
    game::RagdolledBone* hips = nullptr;
    for (game::RagdolledBone* part : parts)
        if (part->BoneData.BoneType == game::BoneType::Hips) hips = part;
    ASSERT_NE(hips, nullptr);
    const float standing = hips->transform()->Position().y;
    // The platform's top is at 1, so the hips must be more than 0.6 above it; a body already
    // collapsed would fail here and not pass as a fall later.
    EXPECT_GT(standing, 1.6f) << "the enemy does not stand on the platform";

    // A hero body part held against the head: one point of health per accepted contact.
    GameObject* fist = GameObject::Create("Fist");
    // No hero is placed in this test; the layer marks this bare box as a hero's body part.
    fist->SetLayer(game::UnitLayers::HeroBones);
    game::RagdolledBone* head = nullptr;
    for (game::RagdolledBone* part : parts)
        if (part->BoneData.BoneType == game::BoneType::Head) head = part;
    ASSERT_NE(head, nullptr);
    fist->transform()->SetPosition(head->transform()->Position());
    fist->AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
    auto* fistBody = fist->AddComponent<Rigidbody>();
    // With gravity on, the fist would drop away from the head before it had dealt enough blows.
    fistBody->SetUseGravity(false);
    // Stops on the tick of death, or after 300 ticks if contacts take no health, so a failure ends
    // the test and does not hang it.
    for (int i = 0; i < 300 && enemy->IsAlive(); ++i)
        runtime.Tick(kFrame);
    ASSERT_FALSE(enemy->IsAlive()) << "contacts with a hero part never killed the enemy";
    // Removed before the fall, so it can neither prop up or push the body nor touch it again.
    Object::Destroy(fist);
    EXPECT_EQ(died, 1);

    Run(2.5f);
    EXPECT_EQ(died, 1);
    EXPECT_TRUE(graph->GetBool("IsDead"));
    EXPECT_TRUE(graph->GetBool("BalanceIsLost"));
    // The parts were on the EnemyBones layer while it stood. To fall and come to rest, each must
    // now be moved by the physics and have a solid collider, as a trigger would sink through the
    // floor.
    for (game::RagdolledBone* part : parts) {
        EXPECT_FALSE(part->GetComponent<Rigidbody>()->IsKinematic()) << part->gameObject()->Name();
        EXPECT_FALSE(part->GetComponent<Collider>()->IsTrigger()) << part->gameObject()->Name();
        EXPECT_EQ(part->gameObject()->Layer(), game::UnitLayers::EnemyRagdoll);
        EXPECT_TRUE(Finite(part->transform()->Position()));
    }
    EXPECT_LT(hips->transform()->Position().y, standing - 0.4f) << "the body did not fall";
    // The floor slab spans -1 to 0, so hips below -0.5 are past its middle, deeper than a body
    // resting on it could be.
    EXPECT_GT(hips->transform()->Position().y, -0.5f) << "the body fell through the floor";
}

}  // namespace
