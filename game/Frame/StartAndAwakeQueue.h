#pragma once
#include <vector>

#include "engine/content/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/Frame/CustomBehaviour.h"

namespace game {

/// The scene's entry into the game's own logic: collects every CustomBehaviour of the loaded scenes
/// when it is created and drives them through the set-up phases, each phase a barrier across all of
/// them: EarlyAwake, LateAwake (creation); EarlyStart, LateStart, AfterLateStart (start); then,
/// 0.5 s of game time later, OnGameStart and AfterGameStart.
class StartAndAwakeQueue : public engine::Component {
public:
    static constexpr float GameStartDelay = 0.5f;

    static void Reflect(engine::TypeBuilder<StartAndAwakeQueue>& t) {
        t.Field("_debug", &StartAndAwakeQueue::_debug);
    }

    /// The components collected at creation (destroyed ones read empty).
    const std::vector<engine::Ref<CustomBehaviour>>& Initializers() const { return _initializers; }
    void SetDebug(bool debug) { _debug = debug; }

protected:
    void Awake() override;
    void Start() override;

private:
    using Phase = void (CustomBehaviour::*)();
    void RunPhase(Phase phase, const char* name);
    engine::Routine WaitGameStart();

    bool _debug = false;  // true: a failing phase propagates (the engine reports it) instead of being skipped
    std::vector<engine::Ref<CustomBehaviour>> _initializers;
};

}  // namespace game
