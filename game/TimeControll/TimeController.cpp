#include <fmt/format.h>

#include "game/TimeControll/TimeController.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace game {

namespace {
// One step toward `target`, landing on it exactly once it is no further than `maxDelta`.
float MoveTowards(float current, float target, float maxDelta) {
    const float diff = target - current;
    // The tolerance keeps a run of equal steps (1 -> 0.5 by 0.1) from needing an extra sliver step.
    if (std::fabs(diff) <= maxDelta * (1.0f + 1e-4f)) return target;
    return current + std::copysign(maxDelta, diff);
}
}  // namespace

void TimeController::Awake() {
    _instance.Reset(this);
    engine::Time::SetTimeScale(_defaultTimeScale);
    engine::Time::SetFixedDeltaTime(_fixedUpdateTime);
}

void TimeController::OnDestroy() {
    StopAllCoroutines();
    if (_instance.Get() == this) _instance.Reset();
}

void TimeController::SetDefault() {
    StopAllCoroutines();
    engine::Time::SetTimeScale(_defaultTimeScale);
}

void TimeController::MoveTo(float targetTime, float maxDelta) {
    // A target the clock refuses, or a step that goes nowhere, would keep the routine alive forever.
    if (!std::isfinite(targetTime) || targetTime < 0 || !std::isfinite(maxDelta) || maxDelta <= 0) {
        engine::Log::Error(
            "TimeController.MoveTo({0}, {1}) refused: the target must be 0 or above and the step above 0",
            targetTime, maxDelta);
        return;
    }
    StopAllCoroutines();
    StartCoroutine(CorMoveTo(targetTime, maxDelta));
}

engine::Routine TimeController::CorMoveTo(float targetTime, float maxDelta) {
    while (engine::Time::TimeScale() != targetTime) {
        const float scale = MoveTowards(engine::Time::TimeScale(), targetTime, maxDelta);
        engine::Time::SetTimeScale(scale);
        engine::Time::SetFixedDeltaTime(std::clamp(scale * _fixedUpdateTime, kMinFixedStep, kMaxFixedStep));
        co_await engine::WaitForEndOfFrame();
    }
}

void TimeController::Reflect(engine::TypeBuilder<TimeController>& t) {
    t.Field("_fixedUpdateTime", &TimeController::_fixedUpdateTime)
        .Field("_defaultTimeScale", &TimeController::_defaultTimeScale)
        .Validate([](const TimeController& c, std::vector<std::string>& faults) {
            if (!std::isfinite(c._fixedUpdateTime) || c._fixedUpdateTime <= 0)
                faults.push_back(
                    fmt::format("_fixedUpdateTime must be greater than 0 (got {0})", c._fixedUpdateTime));
            if (!std::isfinite(c._defaultTimeScale) || c._defaultTimeScale < 0)
                faults.push_back(
                    fmt::format("_defaultTimeScale must be 0 or more (got {0})", c._defaultTimeScale));
        });
}

}  // namespace game
