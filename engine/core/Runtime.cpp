// The runtime's work: scene creation, loading and unloading (what OnDestroy spawns goes too), waking and
// enabling components in batches, the per-hook update lists walked by slot and compacted only at frame
// end, scheduled and immediate destroys (a Transform is refused), and the five stages of Tick.
#include "engine/core/Runtime.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
// The runtime that Get returns. Each new Runtime takes this place and puts the previous one back
// when it dies, so nested runtimes must be destroyed in reverse order of creation.
Runtime* g_current = nullptr;
// Shared by all runtimes and raised before use, so the first id is 1 and ids don't restart with a
// new Runtime.
uint64_t g_nextInstanceId = 0;
}  // namespace

uint64_t Runtime::NextInstanceId() {
    return ++g_nextInstanceId;
}

Runtime::Runtime() : _survivors(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    _previous = g_current;
    g_current = this;
}

Runtime::~Runtime() {
    // Tear down as a scene unload would, so OnDisable / OnDestroy run and nothing dangles.
    _routines.StopEverything();
    // Callbacks run here while the subsystems still exist and Get still returns this runtime; that
    // is why both are let go only after the scenes.
    for (auto& s : _scenes)
        DestroyRoots(*s);
    DestroyRoots(*_survivors);
    _scenes.clear();
    _survivors.reset();
    _subsystems.clear();
    g_current = _previous;
}

Runtime& Runtime::Get() {
    // Having no runtime ends the program here; code that may run without one should ask Current,
    // which returns null instead.
    if (!g_current) {
        std::fputs("engine: no Runtime exists\n", stderr);
        std::abort();
    }
    return *g_current;
}

Runtime* Runtime::Current() {
    return g_current;
}

// ---------------------------------------------------------------- scenes

Scene& Runtime::CreateScene(const std::string& name, int buildIndex, const std::string& kind) {
    // Scenes are held by pointer, so a returned reference stays valid when the list grows. The
    // newest scene becomes the active one.
    _scenes.push_back(std::make_unique<Scene>(name, buildIndex, kind));
    _activeScene = _scenes.back().get();
    return *_activeScene;
}

std::vector<Scene*> Runtime::Scenes() const {
    std::vector<Scene*> out;
    out.reserve(_scenes.size() + 1);
    if (_survivors) out.push_back(_survivors.get());
    for (const auto& s : _scenes)
        out.push_back(s.get());
    return out;
}

void Runtime::LoadScene(int buildIndex) {
    // Only notes the request, which Tick carries out after the frame's destroys. A second call in
    // the same frame replaces the first, and a negative index is never picked up.
    _pendingScene = buildIndex;
}

bool Runtime::LoadSceneNow(int buildIndex) {
    // Uses the same field as LoadScene, so a load requested earlier and still waiting is replaced.
    _pendingScene = buildIndex;
    ApplySceneLoad();
    return _activeScene && _activeScene->BuildIndex() == buildIndex;
}

void Runtime::ApplySceneLoad() {
    const int index = _pendingScene;
    // Cleared before any callback runs, so a LoadScene called during this load stays queued
    // instead of being wiped.
    _pendingScene = -1;
    if (!_sceneLoader.build) {
        Log::Error("No scene loader is set; scene {0} can't be loaded", index);
        return;
    }
    std::string error;
    // Runs before anything is unloaded, so a failure here leaves the current scenes as they were.
    if (_sceneLoader.prepare && !_sceneLoader.prepare(index, error)) {
        Log::Error("Scene {0} can't be loaded: {1}", index, error);
        return;
    }
    UnloadScenes();
    bool ok = false;
    {
        // Holds back Awake and OnEnable until the build has returned, so callbacks find the whole
        // scene. The inner block ends the batch before AfterSceneLoad is called.
        AwakeBatch batch;
        ok = _sceneLoader.build(*this, index);
    }
    if (!ok) {
        Log::Error("Scene {0} failed to build", index);
        return;
    }
    _sceneLoads++;
    if (_activeScene)
        for (auto& s : _subsystems)
            s.system->AfterSceneLoad(*_activeScene);
}

void Runtime::UnloadScenes() {
    for (auto& s : _subsystems)
        s.system->BeforeSceneUnload();
    // The limit of 100 passes keeps an OnDestroy that spawns a new object each time from looping
    // forever.
    for (auto& s : _scenes) {
        // OnDestroy may spawn objects into the scene being unloaded; they must go the same way, or
        // freeing the scene would leave their components in the update list.
        for (int pass = 0; pass < 100 && !s->_objects.empty(); ++pass)
            DestroyRoots(*s);
        if (s->_objects.empty()) continue;
        Log::Error(
            "Objects kept appearing while scene '{0}' unloaded; the rest are dropped without callbacks",
            s->Name());
        // These objects are freed with their scene, without DestroyObjectTree, so their routines
        // and update slots have to be released by hand first.
        for (auto& go : s->_objects)
            for (auto& c : go->_components) {
                _routines.StopAll(c.get());
                if (c->_updateIndex < 0) continue;
                _updateList[static_cast<size_t>(c->_updateIndex)] = nullptr;
                _updateListHasHoles = true;
                c->_updateIndex = -1;
            }
    }
    _scenes.clear();
    _activeScene = nullptr;
    // The update list is compacted at the end of the frame: a load may run inside an update loop.
}

// Takes the children along, since each scene owns its objects and a child left behind would die
// with the old scene. The parent link of `root` isn't touched.
void Runtime::MoveToScene(GameObject& root, Scene& scene) {
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        tree.push_back(g);
        for (Transform* c : g->transform()->Children())
            stack.push_back(c->gameObject());
    }
    for (GameObject* g : tree) {
        Scene* from = g->_scene;
        if (from == &scene) continue;
        auto& objs = from->_objects;
        for (auto it = objs.begin(); it != objs.end(); ++it)
            if (it->get() == g) {
                // Ownership passes to the new scene before the empty entry is erased, so the
                // object keeps its address and pointers to it stay valid.
                scene._objects.push_back(std::move(*it));
                objs.erase(it);
                break;
            }
        g->_scene = &scene;
    }
}

int Runtime::ObjectCount() const {
    // Scenes() includes the survivors' scene, so its objects count too.
    int n = 0;
    for (Scene* s : Scenes())
        n += s->ObjectCount();
    return n;
}

int Runtime::ComponentCount() const {
    int n = 0;
    for (Scene* s : Scenes())
        for (const auto& go : s->Objects())
            n += static_cast<int>(go->Components().size());
    return n;
}

// ---------------------------------------------------------------- lifecycle

Runtime::AwakeBatch::AwakeBatch() {
    Runtime::Get()._batchDepth++;
}

Runtime::AwakeBatch::~AwakeBatch() {
    Runtime& rt = Runtime::Get();
    // Batches nest: leaving an inner one takes the depth from 2 to 1 and wakes nothing, and only
    // the outermost goes on to wake the collected objects.
    if (--rt._batchDepth > 0) return;
    // Wake may create objects in new batches; take the list first.
    auto objects = std::move(rt._batchObjects);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before new
    // batches add to it.
    rt._batchObjects.clear();
    // Slots are kept instead of pointers because an earlier Awake may destroy an object further
    // down the list. An object listed twice does no harm, as WakeComponent checks what has already
    // been called.
    for (auto& slot : objects)
        if (slot->object) rt.WakeObject(*static_cast<GameObject*>(slot->object));
}

void Runtime::RegisterComponent(Component* c, bool runLifecycle) {
    if (dynamic_cast<Transform*>(c)) {
        // Transforms have no callbacks; they are never in the update list.
        c->_awake = c->_started = true;
        return;
    }
    // Keeps the rule that `_updateList[c->_updateIndex] == c`, which lets a destroy empty the slot
    // without a search.
    c->_updateIndex = static_cast<int>(_updateList.size());
    _updateList.push_back(c);
    _hookListsStale = true;
    GameObject* go = c->gameObject();
    if (_batchDepth > 0) {
        // Comparing with the last entry is enough to list an object once when several components
        // are added to it in a row.
        if (_batchObjects.empty() || _batchObjects.back()->object != go) _batchObjects.push_back(go->Slot());
        return;
    }
    // Without `runLifecycle` the component has its slot but isn't awake, so the update loops pass
    // over it.
    if (runLifecycle) WakeComponent(*c);
}

void Runtime::WakeComponent(Component& c) {
    GameObject* go = c.gameObject();
    // A component on an inactive object gets no Awake yet; it comes through here again when the
    // object is activated.
    if (!IsAlive(&c) || c.IsDestroying() || !go->ActiveInHierarchy()) return;
    if (!c._awake) {
        c._awake = true;
        Guard(&c, "Awake", [&] { c.Awake(); });
    }
    // The conditions are tested again because Awake may have disabled the component, deactivated
    // its object or scheduled a destroy.
    if (IsAlive(&c) && c._enabled && !c._enabledCalled && go->ActiveInHierarchy() && !c.IsDestroying()) {
        // Set before the call, so that disabling the component from inside its own OnEnable finds
        // the flag and runs OnDisable, and a nested wake doesn't enable it twice.
        c._enabledCalled = true;
        _startsDue = true;
        Guard(&c, "OnEnable", [&] { c.OnEnable(); });
    }
}

void Runtime::WakeObject(GameObject& go) {
    // Walks by index and reads the size each time, since an Awake may add components and move the
    // vector's storage.
    for (size_t i = 0; i < go._components.size(); ++i) {
        Component* c = go._components[i].get();
        // Components without an update slot, such as transforms, have no callbacks to run.
        if (c->_updateIndex >= 0) WakeComponent(*c);
        if (!IsAlive(&go)) return;
    }
}

void Runtime::OnActiveInHierarchyChanged(GameObject& go, bool nowActive) {
    if (nowActive) {
        if (_batchDepth > 0) {
            _batchObjects.push_back(go.Slot());
        } else {
            WakeObject(go);
        }
        return;
    }
    for (size_t i = 0; i < go._components.size(); ++i) {
        Component* c = go._components[i].get();
        // Deactivating an object stops the routines of all its components, even disabled ones.
        // Disabling a single component, in OnComponentEnabledChanged, doesn't stop them.
        _routines.StopAll(c);
        if (c->_enabledCalled) {
            c->_enabledCalled = false;
            Guard(c, "OnDisable", [&] { c->OnDisable(); });
        }
    }
}

void Runtime::OnComponentEnabledChanged(Component& c) {
    if (c._updateIndex < 0) return;
    if (c._enabled) {
        if (_batchDepth > 0) return;  // the batch wakes it
        // One that isn't awake yet waits for WakeObject, which runs Awake before OnEnable.
        if (c._awake) WakeComponent(c);
    } else if (c._enabledCalled) {
        // OnDisable runs only if OnEnable did, so the two calls stay paired.
        c._enabledCalled = false;
        Guard(&c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void Runtime::RunStarts() {
    if (!_startsDue) return;
    // Lowered before the scan, so a component enabled by some Start raises it again and is handled
    // by the next call.
    _startsDue = false;
    const size_t n = _updateList.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = _updateList[i];
        // A component disabled before its Start is skipped and keeps `_started` false; enabling it
        // again raises `_startsDue`, so its Start is delayed and not lost.
        if (c && c->_awake && c->_enabledCalled && !c->_started && !c->IsDestroying()) {
            // Set before the call, so a Start that fails isn't tried again.
            c->_started = true;
            Guard(c, "Start", [&] { c->Start(); });
        }
    }
}

const std::vector<uint32_t>& Runtime::HookList(Hook hook) {
    // Rebuilds all three lists when slots were added or moved, or when another missing hook was
    // found. Callbacks merely mark the lists stale, so the one a loop is walking doesn't change
    // under it.
    if (_hookListsStale || _hookListsMissingSeen != Component::s_missingHooksFound) {
        _hookListsStale = false;
        _hookListsMissingSeen = Component::s_missingHooksFound;
        for (int h = 0; h < 3; ++h) {
            // Bits 0, 1 and 2 stand for FixedUpdate, Update and LateUpdate, the same order as the
            // indexes in the return below.
            const unsigned char bit = static_cast<unsigned char>(1u << h);
            std::vector<uint32_t>& list = _hookLists[h];
            list.clear();
            for (size_t i = 0; i < _updateList.size(); ++i)
                if (const Component* c = _updateList[i]; c && !(c->_missingHooks & bit))
                    list.push_back(static_cast<uint32_t>(i));
        }
    }
    return _hookLists[hook == HookFixedUpdate ? 0 : hook == HookUpdate ? 1 : 2];
}

// The loops walk the slots that existed when they began (components added meanwhile wait for the
// next pass) and skip components whose type turned out to have no such hook.
void Runtime::RunFixedUpdates() {
    const std::vector<uint32_t>& list = HookList(HookFixedUpdate);
    const size_t n = list.size();
    // The slot is read afresh on each turn, because an earlier callback may have emptied it or
    // made the update list grow and move.
    for (size_t i = 0; i < n; ++i)
        if (Component* c = _updateList[list[i]]; c && c->_started && c->_enabledCalled)
            Guard(c, "FixedUpdate", [&] { c->FixedUpdate(); });
}

void Runtime::RunUpdates() {
    const std::vector<uint32_t>& list = HookList(HookUpdate);
    const size_t n = list.size();
    // A component enabled during this pass but not yet started is left out until RunStarts has
    // reached it.
    for (size_t i = 0; i < n; ++i)
        if (Component* c = _updateList[list[i]]; c && c->_started && c->_enabledCalled)
            Guard(c, "Update", [&] { c->Update(); });
}

void Runtime::RunLateUpdates() {
    const std::vector<uint32_t>& list = HookList(HookLateUpdate);
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = _updateList[list[i]]; c && c->_started && c->_enabledCalled)
            Guard(c, "LateUpdate", [&] { c->LateUpdate(); });
}

void Runtime::ReportFailure(const Component* c, const char* what, const char* message) {
    Log::Error("{0}.{1} failed: {2}", c ? c->TypeName() : std::string("?"), what, message);
}

// ---------------------------------------------------------------- destroy

void Runtime::ScheduleDestroy(Object* o, float delay) {
    if (dynamic_cast<Transform*>(o)) {
        // Refused before marking it, or its object would lose its transform to every look-up.
        Log::Error("A Transform can't be destroyed; destroy the game object '{0}' instead", o->Name());
        return;
    }
    if (delay > 0) {
        // Due times are in game time, so the wait stretches or stops with the time scale: 2.5
        // seconds asked at 10 falls due at 12.5. Until then the object isn't marked as destroying.
        _timedDestroy.push_back({o->Slot(), _time.gameTime + delay});
        return;
    }
    // Also true for a child or component of a tree already scheduled, so it isn't queued a second
    // time.
    if (o->_destroying) return;
    o->_destroying = true;
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        // The whole tree reads as destroying from now on.
        std::vector<GameObject*> stack{go};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->_destroying = true;
            for (auto& c : g->_components)
                c->_destroying = true;
            for (Transform* t : g->transform()->Children())
                stack.push_back(t->gameObject());
        }
    }
    // Only the top object is queued; DestroyObjectTree finds the rest.
    _pendingDestroy.push_back(o->Slot());
}

void Runtime::DestroyNow(Object* o) {
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyObjectTree(*go);
    } else {
        // Relies on each Object being either a GameObject or a Component.
        DestroyComponent(*static_cast<Component*>(o));
    }
    // No compaction here: this may run inside an update loop that walks the list by index.
}

void Runtime::ProcessDestroys() {
    for (auto it = _timedDestroy.begin(); it != _timedDestroy.end();) {
        if (!it->slot->object) {
            it = _timedDestroy.erase(it);
        } else if (it->at <= _time.gameTime + 1e-9) {
            // With no delay, ScheduleDestroy adds to the pending list and leaves this one alone,
            // so the iterator stays valid and the object dies in the loop below, in this same
            // frame.
            Object* o = it->slot->object;
            it = _timedDestroy.erase(it);
            ScheduleDestroy(o, 0);
        } else {
            ++it;
        }
    }
    // OnDestroy may destroy more: loop until quiet.
    while (!_pendingDestroy.empty()) {
        auto pending = std::move(_pendingDestroy);
        _pendingDestroy.clear();
        for (auto& slot : pending) {
            Object* o = slot->object;
            // A callback of an earlier entry may already have destroyed this one at once.
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyObjectTree(*go);
            } else {
                DestroyComponent(*static_cast<Component*>(o));
            }
        }
    }
}

void Runtime::DestroyRoots(Scene& scene) {
    // By slot: a callback may destroy a later root first.
    std::vector<std::shared_ptr<detail::ObjectSlot>> roots;
    for (GameObject* r : scene.RootObjects())
        roots.push_back(r->Slot());
    for (auto& slot : roots)
        if (slot->object) DestroyObjectTree(*static_cast<GameObject*>(slot->object));
}

// Works in separate passes over the whole tree (mark, OnDisable, OnDestroy, empty the slots,
// free), so that during callbacks the other objects of the tree can still be reached. Merging the
// passes would let a callback meet a half-removed tree.
void Runtime::DestroyObjectTree(GameObject& root) {
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        tree.push_back(g);
        auto& ch = g->transform()->Children();
        // Pushed in reverse so they are popped in their own order, parents first: A with children
        // B and C, where B has child D, gives A, B, D, C.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it)
            stack.push_back((*it)->gameObject());
    }
    for (GameObject* g : tree) {
        g->_destroying = true;
        for (auto& c : g->_components)
            c->_destroying = true;
    }
    for (GameObject* g : tree)
        for (size_t i = 0; i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            _routines.StopAll(c);
            if (c->_enabledCalled) {
                c->_enabledCalled = false;
                Guard(c, "OnDisable", [&] { c->OnDisable(); });
            }
        }
    for (GameObject* g : tree)
        for (size_t i = 0; i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            _routines.StopAll(c);  // OnDisable of a sibling may have started one
            // A component that never woke gets no OnDestroy. Transforms are marked awake without
            // having callbacks, hence the index test as well.
            if (c->_awake && c->_updateIndex >= 0) Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
        }
    // From here on every reference to the tree reads as empty.
    for (GameObject* g : tree) {
        for (auto& c : g->_components) {
            _routines.StopAll(c.get());
            if (c->_updateIndex >= 0) {
                // The slot is emptied and not erased, so the indexes of the other components, and
                // any loop walking the list, stay correct.
                _updateList[static_cast<size_t>(c->_updateIndex)] = nullptr;
                _updateListHasHoles = true;
                c->_updateIndex = -1;
            }
            c->_slot->object = nullptr;
        }
        g->_slot->object = nullptr;
    }
    root.transform()->FreezeVersion();
    // Only the root has a parent that lives on; the links further down go away with the tree.
    if (Transform* p = root.transform()->Parent()) std::erase(p->_children, root.transform());
    root.transform()->_parent = nullptr;
    Scene* scene = root._scene;
    // Frees the tree by looking for empty slots, so these must be cleared first. `root` is invalid
    // after this line.
    std::erase_if(scene->_objects, [](const std::unique_ptr<GameObject>& g) { return !g->Slot()->object; });
}

void Runtime::DestroyComponent(Component& c) {
    // ScheduleDestroy refuses transforms itself; this test is for DestroyImmediate, which gets
    // here without passing through it.
    if (dynamic_cast<Transform*>(&c)) {
        Log::Error("A Transform can't be destroyed; destroy the game object '{0}' instead", c.Name());
        return;
    }
    c._destroying = true;
    _routines.StopAll(&c);
    if (c._enabledCalled) {
        c._enabledCalled = false;
        Guard(&c, "OnDisable", [&] { c.OnDisable(); });
    }
    if (c._awake) Guard(&c, "OnDestroy", [&] { c.OnDestroy(); });
    // Stops what OnDisable or OnDestroy may have started, as a routine must not outlive its
    // component.
    _routines.StopAll(&c);
    if (c._updateIndex >= 0) {
        _updateList[static_cast<size_t>(c._updateIndex)] = nullptr;
        _updateListHasHoles = true;
        c._updateIndex = -1;
    }
    c._slot->object = nullptr;
    // Fetched before the next line frees the component, after which `c` can't be used.
    GameObject* go = c.gameObject();
    std::erase_if(go->_components, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    ++go->_componentsVersion;
    ++GameObject::s_anyComponentsVersion;
}

void Runtime::CompactUpdateList() {
    if (!_updateListHasHoles) return;
    // Closes the gaps in place and keeps the order: A, null, B becomes A, B, and the index of B
    // goes from 2 to 1. The write position never passes the read position.
    size_t w = 0;
    for (size_t r = 0; r < _updateList.size(); ++r)
        if (Component* c = _updateList[r]) {
            c->_updateIndex = static_cast<int>(w);
            _updateList[w++] = c;
        }
    _updateList.resize(w);
    _updateListHasHoles = false;
    // The hook lists hold slot numbers, which have just changed.
    _hookListsStale = true;
}

// ---------------------------------------------------------------- frame

void Runtime::Tick(float unscaledDelta) {
    // A NaN, infinite or negative delta counts as zero, so the clocks aren't corrupted or turned
    // back by it.
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0) unscaledDelta = 0;
    TimeState& t = _time;
    t.frameCount++;
    t.unscaledDeltaTime = unscaledDelta;
    t.unscaledTime += unscaledDelta;
    // The cap comes before the scale: a frame of 2 seconds with a maximum of 0.1 and a scale of
    // 0.5 moves game time by 0.05, while `unscaledTime` gets the full 2.
    t.deltaTime = std::min(unscaledDelta, t.maximumDeltaTime) * t.timeScale;
    t.gameTime += t.deltaTime;

    // 1. input
    for (auto& s : _subsystems)
        s.system->BeginFrame();

    // 2. physics steps owed by the scaled clock
    while (t.fixedDeltaTime > 0 && t.fixedTime + t.fixedDeltaTime <= t.gameTime + 1e-9) {
        // Steps run until less than one is owed: with a step of 0.02 and game time at 0.05, two
        // run and 0.01 carries over to later frames.
        t.fixedTime += t.fixedDeltaTime;
        t.physicsStepCount++;
        // Repeated for each step, so a component enabled during one step gets its Start before its
        // first FixedUpdate in the next.
        RunStarts();
        t.inPhysicsStep = true;
        RunFixedUpdates();
        for (auto& s : _subsystems)
            s.system->PhysicsStep(t.fixedDeltaTime);
        _routines.ResumePhysicsStep();
        t.inPhysicsStep = false;
    }

    // 3. updates and frame routines
    RunStarts();
    RunUpdates();
    _routines.ResumeFrame();

    // 4. late updates, animation, tweens, interface
    RunLateUpdates();
    for (auto& s : _subsystems)
        s.system->AfterLateUpdate();

    // 5. render, end of frame, destroys, scene load
    for (auto& s : _subsystems)
        s.system->Render();
    _routines.ResumeEndOfFrame();
    // Comes after rendering, so objects destroyed during the frame still exist when it is drawn,
    // and before the scene load, so their callbacks run while their scene exists.
    ProcessDestroys();
    if (_pendingScene >= 0) ApplySceneLoad();
    _routines.Sweep();
    // Must follow the destroys and the load, which leave holes, and runs when no update loop of
    // this frame is still walking the list.
    CompactUpdateList();
}

}  // namespace engine
