#pragma once
// The scene and component runtime: owns the scenes, runs the frame, the lifecycle, the routines
// and the pending destroys and scene loads. One Runtime is current at a time (tests make their own).
//
// One frame (Tick):
//   1. subsystems' BeginFrame (input is taken)
//   2. physics steps owed by the scaled time: Start due; FixedUpdate; subsystems' PhysicsStep
//      (world step, contact events); routines waiting for the physics step
//   3. Start due; Update; routines waiting for the next frame, seconds or a predicate
//   4. LateUpdate; subsystems' AfterLateUpdate (animators, tweens, interface)
//   5. subsystems' Render; routines waiting for the end of the frame; pending destroys; pending scene load
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace engine {

/// An engine service plugged into the frame (physics, animation, tweens, interface, rendering).
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void BeginFrame() {}
    virtual void PhysicsStep(float /*stepLength*/) {}
    virtual void AfterLateUpdate() {}
    virtual void Render() {}
    /// Before the objects of the open scenes are destroyed for a scene load.
    virtual void BeforeSceneUnload() {}
    /// After a scene has been loaded and its objects have woken.
    virtual void AfterSceneLoad(Scene& /*scene*/) {}
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The current runtime (the most recently constructed one still alive).
    static Runtime& Get();
    static Runtime* Current();

    // ---- frame ----
    /// Runs one frame of `unscaledDelta` seconds.
    void Tick(float unscaledDelta);
    TimeState& GetTime() { return _time; }
    const TimeState& GetTime() const { return _time; }
    RoutineScheduler& Routines() { return _routines; }

    // ---- scenes ----
    /// Makes an empty scene and makes it the active one (objects created without a scene go there).
    Scene& CreateScene(const std::string& name, int buildIndex = -1, const std::string& kind = "");
    Scene* ActiveScene() const { return _activeScene; }
    /// The scene of the objects that survive scene loads.
    Scene& SurvivorScene() { return *_survivors; }
    /// Loaded scenes, survivors first.
    std::vector<Scene*> Scenes() const;

    /// Where scenes come from. `prepare` reads and checks a scene without touching the open ones
    /// (false, with a message, keeps them); `build` then creates its objects in a new scene.
    struct SceneLoader {
        std::function<bool(int buildIndex, std::string& error)> prepare;
        std::function<bool(Runtime& runtime, int buildIndex)> build;
    };
    void SetSceneLoader(SceneLoader loader) { _sceneLoader = std::move(loader); }
    /// Replaces the open scenes with the scene of `buildIndex` at the end of the frame.
    void LoadScene(int buildIndex);
    bool HasPendingSceneLoad() const { return _pendingScene >= 0; }
    /// Loads a scene at once (the application's first scene, tests); false when it cannot.
    bool LoadSceneNow(int buildIndex);
    int SceneLoadCount() const { return _sceneLoads; }

    // ---- application ----
    /// Asks the frame loop to stop after the current frame, with a process exit code.
    void RequestQuit(int exitCode = 0) {
        _quitRequested = true;
        _exitCode = exitCode;
    }
    bool QuitRequested() const { return _quitRequested; }
    int ExitCode() const { return _exitCode; }

    // ---- objects ----
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachComponent(includeInactive, [&](Component* c) {
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        });
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachComponent(includeInactive, [&](Component* c) {
            if (!found) found = dynamic_cast<T*>(c);
        });
        return found;
    }
    int ObjectCount() const;
    int ComponentCount() const;

    /// While a batch is open, added components wait; closing the outermost batch wakes them
    /// (Awake, OnEnable) object by object in creation order. Scene loads and instantiation use it.
    class AwakeBatch {
    public:
        AwakeBatch();
        ~AwakeBatch();
        AwakeBatch(const AwakeBatch&) = delete;
        AwakeBatch& operator=(const AwakeBatch&) = delete;
    };

    // ---- subsystems ----
    template <class T, class... A>
    T& AddSubsystem(A&&... args) {
        auto s = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *s;
        _subsystems.push_back({std::type_index(typeid(T)), std::move(s)});
        return ref;
    }
    template <class T>
    T* GetSubsystem() const {
        for (const auto& s : _subsystems)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
        return nullptr;
    }

    /// Runs `f` as a callback of `c`: a failure is logged with the component's type and the engine goes on.
    template <class F>
    void Guard(const Component* c, const char* what, F&& f) {
        const RunningCallback outer = _running;
        _running = {c, what};
        try {
            f();
        } catch (const std::exception& e) {
            ReportFailure(c, what, e.what());
        } catch (...) {
            ReportFailure(c, what, "unknown failure");
        }
        _running = outer;
    }
    /// The innermost callback running now: its component and its name ("Awake", "Start", ...); both
    /// null between callbacks. Lets engine code called from game code know who is asking.
    struct RunningCallback {
        const Component* component = nullptr;
        const char* name = nullptr;
    };
    const RunningCallback& Running() const { return _running; }

    // ---- used by GameObject / Component / Object ----
    void RegisterComponent(Component* c, bool runLifecycle);
    void ScheduleDestroy(Object* o, float delay);
    void DestroyNow(Object* o);
    void OnActiveInHierarchyChanged(GameObject& go, bool nowActive);
    void OnComponentEnabledChanged(Component& c);
    void MoveToScene(GameObject& root, Scene& scene);
    static uint64_t NextInstanceId();

    /// Per-frame hooks, as bits (a component remembers which of them it turned out not to have).
    enum Hook : unsigned char { HookFixedUpdate = 1, HookUpdate = 2, HookLateUpdate = 4 };

private:
    void WakeComponent(Component& c);
    void WakeObject(GameObject& go);
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    /// The update-list slots whose component may have `hook`, rebuilt when the list or what is
    /// known about the components changed.
    const std::vector<uint32_t>& HookList(Hook hook);
    void ProcessDestroys();
    void ApplySceneLoad();
    void UnloadScenes();
    void DestroyObjectTree(GameObject& go);
    void DestroyRoots(Scene& scene);
    void DestroyComponent(Component& c);
    void CompactUpdateList();
    void ReportFailure(const Component* c, const char* what, const char* message);
    template <class F>
    void ForEachComponent(bool includeInactive, F&& f) const {
        for (Scene* s : Scenes())
            for (const auto& go : s->Objects()) {
                if (go->IsDestroying() || (!includeInactive && !go->ActiveInHierarchy())) continue;
                for (const auto& c : go->Components())
                    if (!c->IsDestroying()) f(c.get());
            }
    }

    struct SubsystemEntry {
        std::type_index type;
        std::unique_ptr<Subsystem> system;
    };
    struct TimedDestroy {
        std::shared_ptr<detail::ObjectSlot> slot;
        double at;
    };

    Runtime* _previous = nullptr;
    TimeState _time;
    RoutineScheduler _routines{_time};
    std::unique_ptr<Scene> _survivors;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;
    std::vector<Component*> _updateList;  // every registered component, in creation order; null = gone
    bool _updateListHasHoles = false;
    std::vector<uint32_t> _hookLists[3];  // per hook: update-list slots, in creation order
    bool _hookListsStale = true;
    uint64_t _hookListsMissingSeen = 0;  // Component::s_missingHooksFound when they were built
    bool _startsDue = false;
    std::vector<std::shared_ptr<detail::ObjectSlot>> _pendingDestroy;
    std::vector<TimedDestroy> _timedDestroy;
    int _batchDepth = 0;
    RunningCallback _running;
    std::vector<std::shared_ptr<detail::ObjectSlot>> _batchObjects;
    SceneLoader _sceneLoader;
    int _pendingScene = -1;
    int _sceneLoads = 0;
    bool _quitRequested = false;
    int _exitCode = 0;
    std::vector<SubsystemEntry> _subsystems;
};

}  // namespace engine
