#pragma once
#include <map>
#include <string>
#include <typeinfo>

#include "engine/content/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeNames.h"
#include "engine/time/Routine.h"

namespace engine {
class Scene;
}

namespace game {

/// The scene-wide host that runs frame-spanning routines for plain objects (the wallet's counting,
/// the reset timer), at most one per owner. Each level scene brings its own host; StopAll shuts the
/// current one down for a restart or the next level.
class RoutineSupport : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<RoutineSupport>&) {}

    /// Runs `routine` for `owner`, replacing the owner's running one.
    template <class Owner>
    static void StartSupportRoutine(const Owner* owner, engine::Routine routine) {
        StartSupportRoutine(static_cast<const void*>(owner), engine::TypeNames::Of(typeid(*owner)),
                            std::move(routine));
    }
    static void StartSupportRoutine(const void* owner, const std::string& ownerText, engine::Routine routine);
    /// Stops the owner's routine, if it has one.
    static void StopSupportRoutine(const void* owner);
    /// Stops every routine and destroys the host.
    static void StopAll();

    /// The active host (null: none).
    static RoutineSupport* Instance() { return _instance.Get(); }
    static bool IsDestroyed() { return _isDestroyed || !_instance; }
    /// Whether `owner` has a routine running on the host.
    static bool IsRunning(const void* owner);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StopEverything();

    static engine::Ref<RoutineSupport> _instance;
    static bool _isDestroyed;
    // StopAll's scene, so a late start in that same scene is reported rather than silently dropped.
    static const engine::Scene* _stoppedScene;
    static int _stoppedAtLoad;

    std::map<const void*, engine::RoutineHandle> ObjectsForHelp;
    bool _isStopped = false;
};

}  // namespace game
