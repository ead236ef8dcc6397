// Finding components and objects, layers, and scenes that load at the end of the frame.
#include <string>
#include <vector>

#include "engine/core/CoreTestSupport.h"
#include "engine/core/Ref.h"

using namespace engine;
using coretest::Probe;
using coretest::Rec;
using coretest::Take;

namespace {

// Joins the labels with single spaces in the vector's order, so one string comparison checks both
// which probes were found and their order. An empty vector gives "", which is what a search that
// finds nothing is compared with.
std::string Labels(const std::vector<Probe*>& probes) {
    std::string out;
    for (Probe* p : probes)
        out += (out.empty() ? "" : " ") + p->Label();
    return out;
}

class LookupTest : public coretest::CoreTest {
protected:
    // Created in the order r, a, b, b1, a1, so creation order and hierarchy order differ.
    void SetUp() override {
        CoreTest::SetUp();
        r = Spawn("r")->gameObject();
        a = Spawn("a", r)->gameObject();
        b = Spawn("b", r)->gameObject();
        b1 = Spawn("b1", b)->gameObject();
        a1 = Spawn("a1", a)->gameObject();
        // Drops what the five spawns recorded, so a trace read later would hold only the test's
        // own events.
        Take();
    }
    // r holds a and b, a holds a1, and b holds b1. Each object carries one Probe labelled with its
    // own name.
    GameObject *r, *a, *b, *b1, *a1;
};

TEST_F(LookupTest, ComponentsInChildrenFollowTheHierarchyDepthFirst) {
    EXPECT_EQ(Labels(r->GetComponentsInChildren<Probe>()), "r a a1 b b1");
    // b moves ahead of a and takes b1 along, while r stays first because an object's own
    // components come before those of its children.
    b->transform()->SetSiblingIndex(0);
    EXPECT_EQ(Labels(r->GetComponentsInChildren<Probe>()), "r b b1 a a1");
    a->SetActive(false);
    // Switching off a hides a1 too, although a1 was never switched off itself. Passing true brings
    // both back at their usual places.
    EXPECT_EQ(Labels(r->GetComponentsInChildren<Probe>()), "r b b1");
    EXPECT_EQ(Labels(r->GetComponentsInChildren<Probe>(true)), "r b b1 a a1");
    EXPECT_EQ(Labels(b->GetComponentsInChildren<Probe>()), "b b1");

    // The first one found is the first in that order, own components included.
    auto* holder = GameObject::Create("holder");
    // holder has no Probe of its own, so the search has to go down a level and the first hit is r.
    r->transform()->SetParent(holder->transform());
    EXPECT_EQ(holder->GetComponentInChildren<Probe>()->Label(), "r");
    r->GetComponent<Probe>()->SetEnabled(false);  // a disabled component is still found
    EXPECT_EQ(holder->GetComponentInChildren<Probe>()->Label(), "r");
    r->SetActive(false);
    EXPECT_EQ(holder->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(holder->GetComponentInChildren<Probe>(true)->Label(), "r");
}

TEST_F(LookupTest, ComponentInParentLooksAtItselfThenUpTheChain) {
    auto* leaf = GameObject::Create("leaf");
    leaf->transform()->SetParent(a1->transform());
    EXPECT_EQ(leaf->GetComponentInParent<Probe>()->Label(), "a1");
    EXPECT_EQ(a1->GetComponentInParent<Probe>()->Label(), "a1");
    // Only the component goes. The object a1 stays in the parent chain, and the search passes
    // through it to a.
    Object::DestroyImmediate(a1->GetComponent<Probe>());
    EXPECT_EQ(leaf->GetComponentInParent<Probe>()->Label(), "a");
    // Components of a destroying object are no longer found.
    Object::Destroy(a->GetComponent<Probe>());
    // No frame has run since Destroy, so the mark alone is enough for the search to skip a and
    // reach r.
    EXPECT_EQ(leaf->GetComponentInParent<Probe>()->Label(), "r");
    EXPECT_EQ(a->GetComponent<Probe>(), nullptr);
}

TEST_F(LookupTest, MultipleComponentsOfATypeComeInTheOrderAdded) {
    a->AddComponent<Probe>("second");
    a->AddComponent<Probe>("third");
    EXPECT_EQ(Labels(a->GetComponents<Probe>()), "a second third");
    EXPECT_EQ(a->GetComponent<Probe>()->Label(), "a");
}

namespace {
// A derived type lets the test ask for Marked and for Probe separately: a look-up by Probe must
// return the Marked ones as well.
class Marked : public Probe {
public:
    using Probe::Probe;
};
}  // namespace

TEST_F(LookupTest, LookupsFollowComponentsAddedAndRemovedAfterEarlierLookups) {
    // Each look-up is made before the change too, so an answer kept from before would show.
    EXPECT_EQ(a->GetComponent<Marked>(), nullptr);
    a->AddComponent<Marked>("m1");
    Probe* second = a->AddComponent<Probe>("second");
    a->AddComponent<Marked>("m2");
    EXPECT_EQ(a->GetComponent<Marked>()->Label(), "m1");
    EXPECT_EQ(Labels(a->GetComponents<Probe>()), "a m1 second m2");
    // The five are the Transform, a, m1, second and m2.
    EXPECT_EQ(a->GetComponents<Component>().size(), 5u);  // the Transform too

    Object::DestroyImmediate(a->GetComponent<Marked>());
    // With m1 gone, m2 becomes the first Marked. A look-up that remembered its earlier answer
    // would still point at the freed m1.
    EXPECT_EQ(a->GetComponent<Marked>()->Label(), "m2");
    Object::Destroy(second);  // marked at once, removed at the end of the frame
    EXPECT_EQ(Labels(a->GetComponents<Probe>()), "a m2");
    // The tick really removes second. The list has to read the same before and after, since the
    // mark had already hidden it.
    runtime.Tick(0.125f);
    EXPECT_EQ(Labels(a->GetComponents<Probe>()), "a m2");
    Object::DestroyImmediate(a->GetComponent<Marked>());
    EXPECT_EQ(a->GetComponent<Marked>(), nullptr);
    EXPECT_EQ(Labels(a->GetComponents<Probe>()), "a");
    EXPECT_EQ(a->GetComponent<Transform>(), a->transform());
}

TEST_F(LookupTest, FindObjectsOfTypeSkipsInactiveObjectsUnlessAsked) {
    a->SetActive(false);
    // The runtime-wide search goes by creation order, unlike GetComponentsInChildren: with
    // inactive ones included it gives r a b b1 a1, where the hierarchy order would be r a a1 b b1.
    EXPECT_EQ(Labels(runtime.FindObjectsOfType<Probe>()), "r b b1");
    EXPECT_EQ(Labels(runtime.FindObjectsOfType<Probe>(true)), "r a b b1 a1");
    EXPECT_EQ(runtime.FindObjectOfType<Probe>()->Label(), "r");
    EXPECT_EQ(runtime.FindObjectsOfType<Transform>(true).size(), 5u);
    // Destroying the root marks the whole tree at once, so even a search that includes inactive
    // objects finds nothing before the frame ends.
    Object::Destroy(r);
    EXPECT_EQ(Labels(runtime.FindObjectsOfType<Probe>(true)), "")
        << "a destroying tree is gone from look-ups";
}

TEST_F(LookupTest, FindByNameAndTagSeesActiveLivingObjectsOnly) {
    EXPECT_EQ(GameObject::Find("b1"), b1);
    EXPECT_EQ(GameObject::Find("nobody"), nullptr);
    // b1 is hidden through its parent, and its own active flag is not touched.
    b->SetActive(false);
    EXPECT_EQ(GameObject::Find("b1"), nullptr);
    b->SetActive(true);

    a->SetTag("Enemy");
    b1->SetTag("Enemy");
    a1->SetTag("Player");
    EXPECT_TRUE(a->CompareTag("Enemy"));
    EXPECT_EQ(r->Tag(), "Untagged");
    EXPECT_EQ(GameObject::FindWithTag("Player"), a1);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{a, b1}));
    Object::Destroy(b1);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{a}));
    // One switch hides both tags: a is the last living Enemy, as b1 is already being destroyed,
    // and the Player a1 sits below a.
    a->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr) << "a child of an inactive object is inactive";
}

class LayerProbe : public Component {
public:
    int changes = 0;
    void OnLayerChanged() override { changes++; }
};

TEST_F(LookupTest, LayersAreZeroToThirtyOne) {
    struct Case {
        int layer;
        bool accepted;
    };
    // The values on both sides of each limit are covered: -1 and 0, 31 and 32.
    const Case cases[] = {{0, true},   {1, true},   {22, true},   {31, true},
                          {32, false}, {-1, false}, {1000, false}};
    auto* go = GameObject::Create("layered");
    auto* lp = go->AddComponent<LayerProbe>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layer);
        // No case uses 5, so each accepted layer is a real change with one callback, and a refused
        // one must leave 5 in place. The callback count is read after this reset so that the reset
        // isn't counted.
        go->SetLayer(5);
        const int before = lp->changes;
        log.Clear();
        go->SetLayer(c.layer);
        EXPECT_EQ(go->Layer(), c.accepted ? c.layer : 5);
        EXPECT_EQ(lp->changes - before, c.accepted ? 1 : 0);
        EXPECT_EQ(log.Count(LogLevel::Error), c.accepted ? 0 : 1);
    }
}

// ------------------------------------------------------------------ scenes

class SceneTrace : public Subsystem {
public:
    // The hooks write to the same trace as the probes, which shows where rendering and scene swaps
    // fall among the component callbacks.
    void Render() override { Rec("[render]"); }
    void BeforeSceneUnload() override { Rec("[unload]"); }
    void AfterSceneLoad(Scene& s) override { Rec("[loaded " + s.Name() + "]"); }
};

class SceneLoadTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        runtime.AddSubsystem<SceneTrace>();
        Runtime::SceneLoader loader;
        // Refusing here, before build, is what lets a failed load leave the open scene untouched.
        // The error text ends up in the logged message.
        loader.prepare = [](int index, std::string& error) {
            if (index == 99) error = "no such scene";
            return index != 99;
        };
        loader.build = [this](Runtime& rt, int index) {
            rt.CreateScene("Level" + std::to_string(index), index);
            Probe* p = GameObject::Create("L" + std::to_string(index))->AddComponent<Probe>();
            p->traceUpdates = false;
            if (onBuild) onBuild(*p);
            return true;
        };
        runtime.SetSceneLoader(loader);
    }
    // The loader reads this through the captured this at each build, so a test can set it after
    // SetUp. While empty it is skipped.
    std::function<void(Probe&)> onBuild;
};

TEST_F(SceneLoadTest, ALoadReplacesTheOpenScenesAtTheEndOfTheFrameAndSurvivorsStay) {
    ASSERT_TRUE(runtime.LoadSceneNow(0));
    Probe* keeper = Spawn("keeper");
    keeper->traceUpdates = false;
    auto* keeperChild = GameObject::Create("keeperChild");
    keeperChild->transform()->SetParent(keeper->transform());
    GameObject::DontDestroyOnLoad(keeperChild);  // marks its root, with the whole tree
    Probe* level0 = GameObject::Find("L0")->GetComponent<Probe>();
    Ref<Probe> level0Ref = level0;
    bool oldSceneStillThereLate = false;
    // Asking for a load inside Update only queues it. The late update of the same frame must still
    // find L0 and see the load pending.
    level0->update = [this](Probe&) { runtime.LoadScene(1); };
    level0->lateUpdate = [&](Probe&) {
        oldSceneStillThereLate = runtime.HasPendingSceneLoad() && GameObject::Find("L0") != nullptr;
    };
    Take();

    Frame(0.125f);
    EXPECT_TRUE(oldSceneStillThereLate);
    // The old scene is rendered once more before it is unloaded, and the new objects wake before
    // the loaded hook runs. L1.Start is missing because it waits for the next frame, and keeper
    // gets no OnDisable or OnDestroy.
    EXPECT_EQ(Take(),
              "F1 L0.Start keeper.Start [render] [unload] L0.OnDisable L0.OnDestroy L1.Awake L1.OnEnable "
              "[loaded Level1]");
    // From here on the raw level0 pointer dangles; only the Ref can still be asked.
    EXPECT_FALSE(level0Ref);
    // Both ways of loading count: LoadSceneNow(0) and the queued LoadScene(1).
    EXPECT_EQ(runtime.SceneLoadCount(), 2);
    ASSERT_NE(runtime.ActiveScene(), nullptr);
    EXPECT_EQ(runtime.ActiveScene()->BuildIndex(), 1);
    EXPECT_EQ(GameObject::Find("keeper"), keeper->gameObject());
    EXPECT_EQ(keeperChild->ParentObject(), keeper->gameObject());
    EXPECT_EQ(keeperChild->GetScene(), &runtime.SurvivorScene());
    ASSERT_EQ(runtime.Scenes().size(), 2u);
    EXPECT_EQ(runtime.Scenes()[0], &runtime.SurvivorScene());

    Frame(0.125f);
    // keeper.Start does not appear again: a survivor is not restarted by the load, and its update
    // count runs on to 2.
    EXPECT_EQ(Take(), "F2 L1.Start [render]");
    EXPECT_EQ(keeper->updates, 2);
}

TEST_F(SceneLoadTest, ASceneThatCannotBePreparedLeavesTheOpenOneAlone) {
    ASSERT_TRUE(runtime.LoadSceneNow(0));
    Ref<GameObject> level0 = GameObject::Find("L0");
    runtime.LoadScene(99);
    runtime.Tick(0.125f);
    EXPECT_TRUE(level0);
    EXPECT_TRUE(log.Contains("Scene 99 can't be loaded: no such scene", LogLevel::Error));
    EXPECT_EQ(runtime.ActiveScene()->BuildIndex(), 0);
    EXPECT_FALSE(runtime.LoadSceneNow(99));
}

TEST_F(SceneLoadTest, ObjectsSpawnedWhileTheOldSceneIsTornDownAreTornDownToo) {
    ASSERT_TRUE(runtime.LoadSceneNow(0));
    Probe* level0 = GameObject::Find("L0")->GetComponent<Probe>();
    Ref<GameObject> spawned;
    // This runs while Level0 is being unloaded, so the new object appears after the teardown has
    // begun.
    level0->onDestroy = [&](Probe&) {
        // A "leave something behind" effect during the unload.
        Probe* debris = GameObject::Create("debris")->AddComponent<Probe>();
        debris->traceUpdates = false;
        spawned = debris->gameObject();
    };
    runtime.LoadScene(1);
    Take();
    runtime.Tick(0.125f);
    runtime.Tick(0.125f);
    runtime.Tick(0.125f);
    EXPECT_EQ(GameObject::Find("debris"), nullptr);
    EXPECT_FALSE(spawned);
    // The one object left is L1.
    EXPECT_EQ(runtime.ObjectCount(), 1);
}

TEST_F(SceneLoadTest, AnUnloadThatKeepsSpawningIsCutOffWithAnError) {
    ASSERT_TRUE(runtime.LoadSceneNow(0));
    // Every destroyed copy leaves a new copy behind.
    std::function<void(Probe&)> respawn = [&respawn](Probe&) {
        Probe* next = GameObject::Create("again")->AddComponent<Probe>();
        next->traceUpdates = false;
        // Each copy of the function refers back to the local respawn, which therefore has to
        // outlive the ticks below. The chain never ends by itself, so the unload must give up at
        // some point.
        next->onDestroy = respawn;
    };
    GameObject::Find("L0")->GetComponent<Probe>()->onDestroy = respawn;
    runtime.LoadScene(1);
    runtime.Tick(0.125f);
    runtime.Tick(0.125f);
    EXPECT_TRUE(log.Contains("Objects kept appearing while scene 'Level0' unloaded", LogLevel::Error));
    // Cutting the chain off must not leave a last copy behind: only L1 remains.
    EXPECT_EQ(GameObject::Find("again"), nullptr);
    EXPECT_EQ(runtime.ObjectCount(), 1);
}

}  // namespace
