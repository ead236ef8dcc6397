#pragma once
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace game {

/// Owns the level's time scale and physics step length: sets them when the level opens, moves the
/// time scale gradually when asked (the pause uses it) and restores the default.
class TimeController : public engine::Component {
public:
    /// Shortest and longest physics step a time-scale move may leave behind.
    static constexpr float kMinFixedStep = 0.01f;
    static constexpr float kMaxFixedStep = 0.02f;

    /// The scene's time controller (null when there is none).
    static TimeController* Instance() { return _instance.Get(); }

    /// The time scale of normal play.
    float DefaultTimeScale() const { return _defaultTimeScale; }
    /// The physics step length at time scale 1.
    float FixedUpdateTime() const { return _fixedUpdateTime; }

    /// Stops any time-scale move and sets the default time scale (the physics step is left alone).
    void SetDefault();
    /// Moves the time scale toward `targetTime` by at most `maxDelta` per frame, the first step at once;
    /// replaces a move in progress.
    void MoveTo(float targetTime, float maxDelta);

    static void Reflect(engine::TypeBuilder<TimeController>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine CorMoveTo(float targetTime, float maxDelta);

    static inline engine::Ref<TimeController> _instance;
    float _fixedUpdateTime = 0.02f;
    float _defaultTimeScale = 0.02f;
};

}  // namespace game
