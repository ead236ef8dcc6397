// Destroying and deactivating objects: when the callbacks run, in which order, and what survives.
#include <string>
#include <vector>

#include "engine/core/CoreTestSupport.h"
#include "engine/core/Ref.h"

using namespace engine;
using coretest::Probe;
using coretest::Rec;
using coretest::Repeat;
using coretest::Take;

namespace {

// The traced base adds [step] and [render] to the trace, which shows on which side of physics and
// rendering a callback ran.
class DestroyTest : public coretest::TracedCoreTest {};

TEST_F(DestroyTest, DestroyTakesEffectAtTheEndOfTheFrameAfterRendering) {
    Probe* a = Spawn("a");
    Probe* b = Spawn("b");
    Ref<GameObject> bObject = b->gameObject();
    bool sawDestroying = false;
    a->update = [&](Probe&) {
        // b is a raw pointer that dies at the end of frame 1, so the hook must not touch it in
        // frame 2.
        if (Time::FrameCount() != 1) return;
        Object::Destroy(b->gameObject());
        // Still alive for the rest of the frame, but no longer found.
        sawDestroying = b->IsDestroying() && b->gameObject()->IsDestroying() && bObject &&
                        GameObject::Find("b") == nullptr;
    };
    // Drops the Awake and OnEnable lines that Spawn has already written.
    Take();
    Frame(0.125f);
    // A step is 0.25 s long. The first 0.125 s owes none and the second completes it, so [step]
    // appears in F2 only.
    Frame(0.125f);
    EXPECT_TRUE(sawDestroying);
    EXPECT_EQ(
        Take(),
        "F1 a.Start b.Start a.Update b.Update a.LateUpdate b.LateUpdate [render] b.OnDisable b.OnDestroy "
        "F2 a.FixedUpdate [step] a.Update a.LateUpdate [render]");
    EXPECT_FALSE(bObject);
    EXPECT_EQ(runtime.ObjectCount(), 1);
}

TEST_F(DestroyTest, ChildrenGoWithTheirParentDisabledThenDestroyedInHierarchyOrder) {
    auto* p = Spawn("p")->gameObject();
    auto* c1 = Spawn("c1", p)->gameObject();
    auto* g = Spawn("g", c1)->gameObject();
    auto* c2 = Spawn("c2", p)->gameObject();
    Probe* other = Spawn("other");
    // The survivor is silenced too, which leaves only the lifecycle lines of the destroyed tree to
    // compare.
    other->traceUpdates = false;
    for (auto* go : {p, c1, g, c2})
        go->GetComponent<Probe>()->traceUpdates = false;
    std::vector<Ref<GameObject>> refs{p, c1, g, c2};
    Ref<Probe> gProbe = g->GetComponent<Probe>();
    Frame(0.125f);
    Take();

    Object::Destroy(p);
    Frame(0.125f);
    // The tree is walked twice, depth first with parents ahead of children, so the grandchild g
    // comes before c2. Every OnDisable is done before the first OnDestroy, so no object of the
    // tree is destroyed while another is still enabled.
    EXPECT_EQ(Take(),
              "F2 [step] [render] p.OnDisable c1.OnDisable g.OnDisable c2.OnDisable "
              "p.OnDestroy c1.OnDestroy g.OnDestroy c2.OnDestroy");
    for (const auto& r : refs)
        EXPECT_FALSE(r);
    EXPECT_FALSE(gProbe);
    EXPECT_EQ(runtime.ObjectCount(), 1);
    EXPECT_EQ(GameObject::Find("other"), other->gameObject());
}

TEST_F(DestroyTest, DestroyingAChildLeavesItsParentAndSiblings) {
    auto* p = Spawn("p")->gameObject();
    auto* c1 = Spawn("c1", p)->gameObject();
    auto* c2 = Spawn("c2", p)->gameObject();
    Frame(0.125f);
    Take();
    Object::Destroy(c1);
    Frame(0.125f);
    // With c1 gone the child list closes up, and c2 moves from index 1 to index 0.
    ASSERT_EQ(p->ChildCount(), 1u);
    EXPECT_EQ(p->ChildObject(0), c2);
    EXPECT_TRUE(IsAlive(p));
    EXPECT_TRUE(IsAlive(c2));
}

TEST_F(DestroyTest, DestroyingAComponentKeepsItsObject) {
    Probe* a = Spawn("a");
    GameObject* go = a->gameObject();
    Ref<Probe> ref = a;
    Object::Destroy(a);
    // The lookup hides the component as soon as Destroy returns, although its removal waits for
    // the end of the frame.
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr) << "a destroying component is no longer looked up";
    Frame(0.125f);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(IsAlive(go));
    EXPECT_EQ(go->Components().size(), 1u);  // the transform
    EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
}

TEST_F(DestroyTest, DestroyWithDelayCountsScaledTimeAndFreezesWithIt) {
    Probe* a = Spawn("a");
    a->traceUpdates = false;
    Ref<GameObject> ref = a->gameObject();
    Object::Destroy(a->gameObject(), 0.5f);
    Frame(0.25f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0);
    // These ten frames pass 2.5 s of real time but no scaled time, so the count stays at 0.25 of
    // 0.5 s.
    Frames(10, 0.25f);
    EXPECT_TRUE(ref) << "a delayed destroy waits for game time";
    Time::SetTimeScale(1);
    // The count goes on from 0.25 to 0.375 here, and the next frame reaches 0.5 exactly, at which
    // point the object goes.
    Frame(0.125f);
    EXPECT_TRUE(ref);
    EXPECT_FALSE(a->IsDestroying()) << "not marked before its time";
    Frame(0.125f);
    EXPECT_FALSE(ref);
}

TEST_F(DestroyTest, DestroyImmediateRunsTheCallbacksAtOnce) {
    auto* p = Spawn("p")->gameObject();
    auto* c = Spawn("c", p)->gameObject();
    Ref<GameObject> pRef = p, cRef = c;
    Take();
    Object::DestroyImmediate(p);
    // The order is the same as for a deferred destroy, all OnDisable before any OnDestroy, but no
    // frame has run in between.
    EXPECT_EQ(Take(), "p.OnDisable c.OnDisable p.OnDestroy c.OnDestroy");
    EXPECT_FALSE(pRef);
    EXPECT_FALSE(cRef);
    EXPECT_EQ(runtime.ObjectCount(), 0);
    Frame(0.125f);
    EXPECT_EQ(Take(), "F1 [render]");
}

TEST_F(DestroyTest, DestroyImmediateInsideUpdateLeavesTheOtherUpdatesOfTheFrameAlone) {
    std::vector<Probe*> probes;
    // The order matters: b stands before a, which destroys it. If b were erased from the list at
    // once, c would slide from index 3 to a's index 2, and a loop moving on to index 3 would miss
    // c and run d.
    for (const char* name : {"x", "b", "a", "c", "d"})
        probes.push_back(Spawn(name));
    Probe* b = probes[1];
    probes[2]->update = [b](Probe&) {
        if (Time::FrameCount() == 1) Object::DestroyImmediate(b->gameObject());
    };
    for (Probe* p : probes)
        p->traceUpdates = false;
    probes[2]->traceUpdates = true;
    Frame(0.125f);
    // b is left out because its object was freed during the frame and the pointer no longer refers
    // to anything.
    for (Probe* p : {probes[0], probes[2], probes[3], probes[4]}) {
        EXPECT_EQ(p->updates, 1) << p->Label();
        // A frame of 0.125 s owes no physics step yet.
        EXPECT_EQ(p->fixedUpdates, 0) << p->Label();
    }
    Frame(0.125f);
    for (Probe* p : {probes[0], probes[2], probes[3], probes[4]})
        EXPECT_EQ(p->updates, 2) << p->Label();
}

TEST_F(DestroyTest, ATransformCannotBeDestroyedOnItsOwn) {
    auto* go = GameObject::Create("t");
    Object::Destroy(go->transform());
    Frame(0.125f);
    // The request is refused with a logged error and the transform is not even marked as
    // destroying, so lookups still find it.
    EXPECT_TRUE(log.Contains("A Transform can't be destroyed", LogLevel::Error));
    EXPECT_TRUE(IsAlive(go->transform()));
    EXPECT_FALSE(go->transform()->IsDestroying());
    EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
    // The immediate form is refused as well. The transform stays attached to its object.
    Object::DestroyImmediate(go->transform());
    EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
}

TEST_F(DestroyTest, DestroyTwiceOrOnNullDestroysOnce) {
    Probe* a = Spawn("a");
    a->traceUpdates = false;
    Take();
    // Null is accepted and does nothing. The calls after it name the same object twice and then
    // its component, whose callbacks must still run once.
    Object::Destroy(nullptr);
    Object::Destroy(a->gameObject());
    Object::Destroy(a->gameObject());
    Object::Destroy(a);
    Frame(0.125f);
    EXPECT_EQ(Take(), "F1 [render] a.OnDisable a.OnDestroy");
}

TEST_F(DestroyTest, OnDestroyThatDestroysMoreFinishesInTheSameFrame) {
    Probe* a = Spawn("a");
    Probe* b = Spawn("b");
    a->traceUpdates = b->traceUpdates = false;
    Ref<Probe> bRef = b;
    // This runs while the end-of-frame destruction is under way, so b is queued during that work
    // and must be handled before the frame ends, not in the next one.
    a->onDestroy = [bRef](Probe&) { Object::Destroy(bRef.Get()); };
    Take();
    Object::Destroy(a->gameObject());
    Frame(0.125f);
    // "a" never starts: a component destroyed before its first frame skips Start.
    EXPECT_EQ(Take(), "F1 b.Start [render] a.OnDisable a.OnDestroy b.OnDisable b.OnDestroy");
    EXPECT_EQ(runtime.ObjectCount(), 1);  // b's object stays; only its component went
}

TEST_F(DestroyTest, AComponentThatNeverWokeGetsNoCallbacksWhenDestroyed) {
    auto* go = GameObject::Create("sleeper");
    // Switching the object off before the component is added is what holds Awake back, since an
    // active object wakes a new component at once.
    go->SetActive(false);
    go->AddComponent<Probe>();
    Take();
    Object::Destroy(go);
    Frame(0.125f);
    // No OnDisable or OnDestroy is written, because the component never had the Awake they would
    // answer.
    EXPECT_EQ(Take(), "F1 [render]");
    EXPECT_EQ(runtime.ObjectCount(), 0);
}

// ------------------------------------------------------------------ activation

class ActivationTest : public DestroyTest {};

TEST_F(ActivationTest, DeactivatingAParentDisablesItsChildrenAndStopsTheirRoutines) {
    Probe* p = Spawn("p");
    Probe* c = Spawn("c", p->gameObject());
    // The wait begins in frame 1, so "c.next" is first written in frame 2, after the Updates.
    c->start = [](Probe& self) { self.StartCoroutine(Repeat("c.next", NextFrame{})); };
    Take();
    Frame(0.125f);
    Frame(0.125f);
    EXPECT_EQ(
        Take(),
        "F1 p.Start c.Start p.Update c.Update p.LateUpdate c.LateUpdate [render] "
        "F2 p.FixedUpdate c.FixedUpdate [step] p.Update c.Update c.next p.LateUpdate c.LateUpdate [render]");

    p->gameObject()->SetActive(false);
    // The callbacks run inside SetActive itself, parent first, without waiting for a frame.
    EXPECT_EQ(Take(), "p.OnDisable c.OnDisable");
    // The child's own flag is untouched. Only its effective state follows the parent, and that is
    // what decides whether it is enabled and keeps its routines.
    EXPECT_TRUE(c->gameObject()->ActiveSelf());
    EXPECT_FALSE(c->gameObject()->ActiveInHierarchy());
    EXPECT_FALSE(c->IsActiveAndEnabled());
    EXPECT_EQ(runtime.Routines().CountFor(c), 0);
    Frame(0.125f);
    EXPECT_EQ(Take(), "F3 [render]");

    // Back on: OnEnable again, but neither Awake nor Start, and the routine stays stopped.
    p->gameObject()->SetActive(true);
    EXPECT_EQ(Take(), "p.OnEnable c.OnEnable");
    // Time goes on while the objects are off: F3 ends at 0.375 s, and F4 reaches 0.5 s and so owes
    // the second step.
    Frame(0.125f);
    EXPECT_EQ(Take(),
              "F4 p.FixedUpdate c.FixedUpdate [step] p.Update c.Update p.LateUpdate c.LateUpdate [render]");
}

TEST_F(ActivationTest, AChildSwitchedOffItselfStaysOffWhenItsParentComesBack) {
    Probe* p = Spawn("p");
    Probe* c = Spawn("c", p->gameObject());
    c->gameObject()->SetActive(false);
    p->gameObject()->SetActive(false);
    // The trace still holds the lines from Spawn. c is disabled once, by its own switch, and gets
    // no second OnDisable when the parent goes off.
    EXPECT_EQ(Take(), "p.Awake p.OnEnable c.Awake c.OnEnable c.OnDisable p.OnDisable");
    p->gameObject()->SetActive(true);
    EXPECT_EQ(Take(), "p.OnEnable");
    EXPECT_FALSE(c->gameObject()->ActiveInHierarchy());
}

TEST_F(ActivationTest, AwakeOfAnObjectCreatedInactiveWaitsForItsFirstActivation) {
    auto* go = GameObject::Create("x");
    go->SetActive(false);
    go->AddComponent<Probe>();
    auto* child = GameObject::Create("y");
    // The parent is set before the probe is added. In the other order y would still be active in
    // the hierarchy, and its probe would wake at once.
    child->transform()->SetParent(go->transform());
    child->AddComponent<Probe>();
    Frame(0.125f);
    EXPECT_EQ(Take(), "F1 [render]");
    go->SetActive(true);
    // Each object finishes Awake and OnEnable before the next one begins, parent first. Start
    // waits for the next frame.
    EXPECT_EQ(Take(), "x.Awake x.OnEnable y.Awake y.OnEnable");
    Frame(0.125f);
    EXPECT_EQ(
        Take(),
        "F2 x.Start y.Start x.FixedUpdate y.FixedUpdate [step] x.Update y.Update x.LateUpdate y.LateUpdate "
        "[render]");
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), "x.OnDisable y.OnDisable x.OnEnable y.OnEnable");
}

TEST_F(ActivationTest, ADisabledComponentWakesWithItsObjectButIsEnabledOnlyWhenSwitchedOn) {
    auto* go = GameObject::Create("x");
    go->SetActive(false);
    Probe* probe = go->AddComponent<Probe>();
    probe->SetEnabled(false);
    go->SetActive(true);
    // Awake depends on the object alone, while OnEnable also needs the component to be switched
    // on. Start is held back along with OnEnable.
    EXPECT_EQ(Take(), "x.Awake");
    Frame(0.125f);
    EXPECT_EQ(Take(), "F1 [render]");
    probe->SetEnabled(true);
    EXPECT_EQ(Take(), "x.OnEnable");
    Frame(0.125f);
    EXPECT_EQ(Take(), "F2 x.Start x.FixedUpdate [step] x.Update x.LateUpdate [render]");
    probe->SetEnabled(false);
    Frame(0.125f);
    probe->SetEnabled(true);
    Frame(0.125f);
    // Switching back on brings OnEnable but no second Start. F3 has no step because 0.375 s is
    // still short of the second one at 0.5 s.
    EXPECT_EQ(Take(),
              "x.OnDisable F3 [render] x.OnEnable F4 x.FixedUpdate [step] x.Update x.LateUpdate [render]");
}

TEST_F(ActivationTest, ABatchWakesItsObjectsInCreationOrderWhenItCloses) {
    {
        // While the batch is open no new component wakes, so parenting and switching off can be
        // finished before the first callback sees the objects.
        Runtime::AwakeBatch batch;
        auto* a = GameObject::Create("a");
        a->AddComponent<Probe>();
        auto* b = GameObject::Create("b");
        b->AddComponent<Probe>();
        b->transform()->SetParent(a->transform());
        auto* off = GameObject::Create("off");
        off->AddComponent<Probe>();
        off->SetActive(false);
        EXPECT_EQ(Take(), "");
    }
    // "off" is missing because its state is judged when the batch closes, and by then it was
    // inactive. Its Awake stays pending.
    EXPECT_EQ(Take(), "a.Awake a.OnEnable b.Awake b.OnEnable");
}

TEST_F(ActivationTest, SwitchingItselfOffOrDestroyingItselfInAwake) {
    // A duplicate that removes itself from its creation callback gets no other callback but OnDestroy.
    auto* dup = GameObject::Create("dup");
    // The object is made inactive first because the hook can only be set after AddComponent
    // returns, which on an active object is too late for Awake.
    dup->SetActive(false);
    dup->AddComponent<Probe>()->awake = [](Probe& p) { Object::Destroy(p.gameObject()); };
    // One that switches its object off is enabled when the object comes back, without a second Awake.
    auto* shy = GameObject::Create("shy");
    shy->SetActive(false);
    shy->AddComponent<Probe>()->awake = [](Probe& p) { p.gameObject()->SetActive(false); };
    dup->SetActive(true);
    shy->SetActive(true);
    // Neither gets OnEnable: the state is looked at again after Awake, and by then one object is
    // being destroyed and the other is off.
    EXPECT_EQ(Take(), "dup.Awake shy.Awake");
    EXPECT_FALSE(shy->ActiveSelf());
    Frame(0.125f);
    // There is no OnDisable before OnDestroy, since the probe had woken but was never enabled.
    EXPECT_EQ(Take(), "F1 [render] dup.OnDestroy");
    // Clearing the hook does not hide a second Awake, as the probe would still write its line.
    shy->GetComponent<Probe>()->awake = nullptr;
    shy->SetActive(true);
    Frame(0.125f);
    EXPECT_EQ(Take(), "shy.OnEnable F2 shy.Start shy.FixedUpdate [step] shy.Update shy.LateUpdate [render]");
}

}  // namespace
