// Local and world poses through parents; left-handed, y up, z into the screen.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/CoreTestSupport.h"

using namespace engine;

namespace {

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

class TransformTest : public coretest::CoreTest {};

struct PoseCase {
    const char* name;
    Vector3 parentPosition, parentEuler, parentScale;
    Vector3 childLocalPosition, childLocalEuler;
    Vector3 worldPosition, worldForward;
};

TEST_F(TransformTest, WorldAndLocalPosesThroughAParent) {
    const PoseCase cases[] = {
        {"translated", {1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {0, 0, 0}, {2, 2, 3}, {0, 0, 1}},
        // Turning right by 90 degrees about y takes +x to -z and +z to +x.
        {"yaw 90, scale 2", {1, 2, 3}, {0, 90, 0}, {2, 2, 2}, {1, 0, 0}, {0, 0, 0}, {1, 2, 1}, {1, 0, 0}},
        // Positive pitch tips forward down.
        {"pitch 90", {0, 0, 0}, {90, 0, 0}, {1, 1, 1}, {0, 0, 1}, {0, 0, 0}, {0, -1, 0}, {0, -1, 0}},
        // Positive roll turns +x toward +y.
        {"roll 90", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"yaw on yaw", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 1}, {0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        {"non-uniform scale", {0, 0, 0}, {0, 0, 0}, {1, 2, 3}, {1, 1, 1}, {0, 0, 0}, {1, 2, 3}, {0, 0, 1}},
        {"all at once", {5, 0, 0}, {0, 180, 0}, {2, 1, 1}, {1, 1, 1}, {0, 0, 0}, {3, 1, -1}, {0, 0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* parent = GameObject::Create("parent")->transform();
        Transform* child = GameObject::Create("child")->transform();
        parent->SetLocalPosition(c.parentPosition);
        parent->SetLocalEulerAngles(c.parentEuler);
        parent->SetLocalScale(c.parentScale);
        child->SetParent(parent, false);
        child->SetLocalPosition(c.childLocalPosition);
        child->SetLocalEulerAngles(c.childLocalEuler);

        EXPECT_TRUE(Near(child->Position(), c.worldPosition));
        EXPECT_TRUE(Near(child->Forward(), c.worldForward));
        EXPECT_TRUE(Near(parent->TransformPoint(c.childLocalPosition), c.worldPosition));
        EXPECT_TRUE(Near(parent->InverseTransformPoint(c.worldPosition), c.childLocalPosition));

        // Setting the world position lands on the same local one.
        child->SetLocalPosition({0, 0, 0});
        child->SetPosition(c.worldPosition);
        EXPECT_TRUE(Near(child->LocalPosition(), c.childLocalPosition));

        // Leaving the parent keeps the world pose when asked to...
        const Quaternion worldRotation = child->Rotation();
        child->SetParent(nullptr, true);
        EXPECT_TRUE(Near(child->Position(), c.worldPosition));
        EXPECT_TRUE(Near(child->LocalPosition(), c.worldPosition));
        EXPECT_LT(math::Angle(child->Rotation(), worldRotation), 0.01f);
        // ... and coming back under it keeps it too.
        child->SetParent(parent, true);
        EXPECT_TRUE(Near(child->Position(), c.worldPosition));
        EXPECT_TRUE(Near(child->LocalPosition(), c.childLocalPosition));
        EXPECT_LT(math::Angle(child->Rotation(), worldRotation), 0.01f);

        // Without it the local pose is kept and the world one follows the new parent.
        child->SetParent(nullptr, false);
        EXPECT_TRUE(Near(child->Position(), c.childLocalPosition));
        child->SetParent(parent, false);
        EXPECT_TRUE(Near(child->Position(), c.worldPosition));

        // Moving the parent moves the cached world pose of the child.
        parent->Translate({0, 10, 0});
        EXPECT_TRUE(Near(child->Position(), c.worldPosition + Vector3(0, 10, 0)));
    }
}

TEST_F(TransformTest, DeepChainsAndWorldRotations) {
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b")->transform();
    Transform* c = GameObject::Create("c")->transform();
    b->SetParent(a, false);
    c->SetParent(b, false);
    a->SetLocalEulerAngles({0, 90, 0});
    b->SetLocalPosition({0, 0, 2});
    b->SetLocalEulerAngles({0, 90, 0});
    c->SetLocalPosition({0, 0, 3});
    // a faces +x; b sits 2 ahead of a (at +x 2) and faces -z; c sits 3 ahead of b.
    EXPECT_TRUE(Near(b->Position(), {2, 0, 0}));
    EXPECT_TRUE(Near(c->Position(), {2, 0, -3}));
    EXPECT_TRUE(Near(c->Forward(), {0, 0, -1}));
    c->SetRotation(Quaternion(1, 0, 0, 0));
    EXPECT_TRUE(Near(c->Forward(), {0, 0, 1}));
    EXPECT_LT(math::Angle(c->LocalRotation(), math::Euler(0, 180, 0)), 0.01f);
}

TEST_F(TransformTest, LookAtAndTheAxesOfALeftHandedYUpWorld) {
    struct Case {
        const char* name;
        Vector3 from, target;
        Vector3 forward, right, up;
    };
    const float h = 0.70710678f;
    const Case cases[] = {
        {"along +z", {0, 0, 0}, {0, 0, 5}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        // A camera behind the play plane looking in has +x on its right.
        {"camera at -z", {0, 0, -10}, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {"along +x", {0, 0, 0}, {3, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {"along -z", {1, 1, 1}, {1, 1, -4}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
        {"down and ahead", {0, 5, 0}, {0, 0, 5}, {0, -h, h}, {1, 0, 0}, {0, h, h}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = GameObject::Create("looker")->transform();
        t->SetPosition(c.from);
        t->LookAt(c.target);
        EXPECT_TRUE(Near(t->Forward(), c.forward));
        EXPECT_TRUE(Near(t->Right(), c.right));
        EXPECT_TRUE(Near(t->Up(), c.up));
        // Left-handed: right = up x forward.
        EXPECT_TRUE(Near(glm::cross(t->Up(), t->Forward()), t->Right()));
    }
    Transform* t = GameObject::Create("straight up")->transform();
    t->LookAt({0, 4, 0});
    EXPECT_TRUE(Near(t->Forward(), {0, 1, 0}));
    EXPECT_TRUE(math::IsFinite(t->Rotation()));
    const Quaternion before = t->Rotation();
    t->LookAt(t->Position());  // no direction: unchanged
    EXPECT_LT(math::Angle(t->Rotation(), before), 1e-3f);
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0},   {10, 20, 30}, {0, 90, 0},     {45, 0, 0},
                             {0, 0, 270}, {350, 10, 5}, {80, 200, 100}, {300, 359, 1}};
    for (const auto& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.z);
        Transform* t = GameObject::Create("e")->transform();
        t->SetEulerAngles(e);
        EXPECT_TRUE(Near(t->EulerAngles(), e, 1e-3f));
        EXPECT_LT(math::Angle(math::Euler(t->EulerAngles()), t->Rotation()), 0.01f);
    }
    // Pitch and yaw compose as yaw after pitch after roll.
    EXPECT_TRUE(Near(math::Euler(90, 90, 0) * math::Forward, {0, -1, 0}));
    EXPECT_TRUE(Near(math::Euler(0, 90, 90) * math::Up, {0, 0, 1}));
    EXPECT_TRUE(Near(math::Euler(90, 90, 0) * math::Up, {1, 0, 0}));
}

TEST_F(TransformTest, HierarchyEditsAreCheckedAndKeepSiblingOrder) {
    Transform* root = GameObject::Create("root")->transform();
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b")->transform();
    Transform* c = GameObject::Create("c")->transform();
    a->SetParent(root);
    b->SetParent(root);
    c->SetParent(a);

    root->SetParent(c);
    EXPECT_TRUE(log.Contains("Can't parent 'root' under its own descendant", LogLevel::Error));
    EXPECT_EQ(root->Parent(), nullptr);
    root->SetParent(root);
    EXPECT_EQ(root->Parent(), nullptr);

    EXPECT_EQ(root->Find("a/c"), c);
    EXPECT_EQ(root->Find("b"), b);
    EXPECT_EQ(root->Find("a/x"), nullptr);
    EXPECT_TRUE(c->IsChildOf(root));
    EXPECT_FALSE(root->IsChildOf(c));
    EXPECT_EQ(c->Root(), root);

    EXPECT_EQ(b->GetSiblingIndex(), 1);
    b->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    b->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(1), b);
    EXPECT_EQ(root->GetChild(2), nullptr);

    // A child follows its parent's scene.
    Scene& other = runtime.CreateScene("Other");
    Transform* stranger = GameObject::Create("stranger", &other)->transform();
    Transform* kid = GameObject::Create("kid", &other)->transform();
    kid->SetParent(stranger);
    stranger->SetParent(root);
    EXPECT_EQ(stranger->gameObject()->GetScene(), root->gameObject()->GetScene());
    EXPECT_EQ(kid->gameObject()->GetScene(), root->gameObject()->GetScene());
}

TEST_F(TransformTest, NonFiniteValuesAreRefused) {
    Transform* t = GameObject::Create("t")->transform();
    t->SetLocalPosition({1, 2, 3});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    t->SetLocalPosition({nan, 0, 0});
    t->SetPosition({0, std::numeric_limits<float>::infinity(), 0});
    t->SetLocalScale({nan, 1, 1});
    t->SetLocalRotation(Quaternion(nan, 0, 0, 0));
    EXPECT_TRUE(Near(t->Position(), {1, 2, 3}));
    EXPECT_TRUE(Near(t->LocalScale(), {1, 1, 1}));
    EXPECT_TRUE(math::IsFinite(t->Rotation()));
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
}

}  // namespace

// A bone chain: each transform 1 ahead of its parent along the parent's z.
struct Chain {
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b")->transform();
    Transform* c = GameObject::Create("c")->transform();
    Transform* d = GameObject::Create("d")->transform();
    Chain() {
        b->SetParent(a, false);
        c->SetParent(b, false);
        d->SetParent(c, false);
        for (Transform* t : {b, c, d})
            t->SetLocalPosition({0, 0, 1});
    }
};

TEST_F(TransformTest, WorldPosesFollowEveryEditWhateverWasReadBetween) {
    Chain ch;
    EXPECT_TRUE(Near(ch.d->Position(), {0, 0, 3}));
    // Set top-down while part of the chain is stale: the later edits land under a stale parent.
    ch.a->SetLocalPosition({5, 0, 0});
    ch.b->SetLocalEulerAngles({0, 90, 0});
    ch.c->SetLocalPosition({0, 0, 2});
    EXPECT_TRUE(Near(ch.d->Position(), {8, 0, 1}));
    // Only the upper part read back, then the root moved again: the unread lower part follows too.
    ch.a->SetLocalPosition({0, 0, 0});
    EXPECT_TRUE(Near(ch.b->Position(), {0, 0, 1}));
    ch.a->SetLocalPosition({0, 1, 0});
    EXPECT_TRUE(Near(ch.c->Position(), {2, 1, 1}));
    EXPECT_TRUE(Near(ch.d->Position(), {3, 1, 1}));
    // A re-parented subtree under a stale new parent.
    Transform* e = GameObject::Create("e")->transform();
    e->SetLocalPosition({0, -4, 0});
    ch.c->SetParent(e, false);
    EXPECT_TRUE(Near(ch.d->Position(), {0, -4, 3}));
}

TEST_F(TransformTest, VersionMovesOnEveryPoseChangeOfTheObjectOrAnAncestorOnly) {
    Chain ch;
    Transform* sibling = GameObject::Create("sibling")->transform();
    sibling->SetParent(ch.b, false);
    auto versions = [&] {
        return std::vector<uint64_t>{ch.a->Version(), ch.b->Version(), ch.c->Version(), ch.d->Version(),
                                     sibling->Version()};
    };
    auto before = versions();
    ch.d->Position();  // reading is no change
    EXPECT_EQ(versions(), before);

    struct Edit {
        const char* name;
        std::function<void()> apply;
        std::vector<bool> moved;  // a, b, c, d, sibling
    };
    const Edit edits[] = {
        {"root moved",
         [&] {
             ch.a->SetLocalPosition({1, 0, 0});
         },
         {true, true, true, true, true}},
        // The subtree is stale already from the edit before: its versions must move regardless.
        {"middle turned while stale",
         [&] {
             ch.b->SetLocalEulerAngles({0, 30, 0});
         },
         {false, true, true, true, true}},
        {"leaf scaled",
         [&] {
             ch.d->SetLocalScale({2, 2, 2});
         },
         {false, false, false, true, false}},
        {"sibling moved",
         [&] {
             sibling->SetPosition({0, 0, 0});
         },
         {false, false, false, false, true}},
        {"nothing changed", [] {}, {false, false, false, false, false}},
        {"c set top-down after b",
         [&] {
             ch.b->SetLocalPositionAndRotation({0, 0, 2}, Quaternion(1, 0, 0, 0));
             ch.c->SetLocalPosition({0, 1, 1});
         },
         {false, true, true, true, true}},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        before = versions();
        e.apply();
        const auto after = versions();
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(after[i] != before[i], e.moved[i]) << "transform " << i;
    }

    // Moved under a parent that has not changed for a long time: still a new version.
    Transform* still = GameObject::Create("still")->transform();
    ch.a->SetLocalPosition({2, 0, 0});
    const uint64_t d = ch.d->Version();
    ch.c->SetParent(still, true);
    EXPECT_NE(ch.d->Version(), d);
}
