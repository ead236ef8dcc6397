// Reads and sets the current runtime's clock: refuses a physics step length that is not above 0 and a time
// scale below 0 (each with a message), and ignores a maximum frame delta that is not positive.
#include "engine/time/Time.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
TimeState& T() {
    return Runtime::Get().GetTime();
}
}  // namespace

float Time::DeltaTime() {
    return T().inPhysicsStep ? T().fixedDeltaTime : T().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return T().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // NaN needs the isfinite test, since NaN <= 0 is false and would get through.
    if (!std::isfinite(seconds) || seconds <= 0) {
        Log::Error("Physics step length {0} refused: it must be above 0", seconds);
        return;
    }
    T().fixedDeltaTime = seconds;
}
float Time::TimeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0) {
        Log::Error("Time scale {0} refused: it must be 0 or above", scale);
        return;
    }
    T().timeScale = scale;
}
float Time::MaximumDeltaTime() {
    return T().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    // A bad value is ignored without a log entry, and the old cap stays.
    if (std::isfinite(seconds) && seconds > 0) T().maximumDeltaTime = seconds;
}
float Time::GameTime() {
    // Past 131072 s, about 36 hours, neighbouring floats are 1/64 s apart; GameTimeExact keeps
    // finer steps.
    return static_cast<float>(GameTimeExact());
}
double Time::GameTimeExact() {
    return T().inPhysicsStep ? T().fixedTime : T().gameTime;
}
float Time::RealTime() {
    return static_cast<float>(T().unscaledTime);
}
double Time::RealTimeExact() {
    return T().unscaledTime;
}
int64_t Time::FrameCount() {
    return T().frameCount;
}
int64_t Time::PhysicsStepCount() {
    return T().physicsStepCount;
}
int Time::TargetFrameRate() {
    return T().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    T().targetFrameRate = fps;
}
bool Time::InPhysicsStep() {
    return T().inPhysicsStep;
}

}  // namespace engine
