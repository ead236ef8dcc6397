// The frame's time split: the bracketing subsystems stamp the clock at frame start and around each
// physics step and the render hooks, summing the steps as physics and counting the rest before render
// as update.
#include "engine/platform/FrameProfiler.h"

namespace engine {
namespace {
using Clock = FrameProfiler::Clock;
struct State {
    Clock::time_point frameStart, stepStart, renderStart;
    double physics = 0;
    FrameTimes last;
};
State& S() {
    static State s;
    return s;
}
double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}
}  // namespace

const FrameTimes& FrameProfiler::Last() {
    return S().last;
}

void FrameProfiler::Start::BeginFrame() {
    S().frameStart = Clock::now();
    S().physics = 0;
}
void FrameProfiler::Start::PhysicsStep(float) {
    S().stepStart = Clock::now();
}
void FrameProfiler::Start::Render() {
    S().renderStart = Clock::now();
}
void FrameProfiler::End::PhysicsStep(float) {
    // Adds up, since a frame may hold several steps or none.
    S().physics += Ms(Clock::now() - S().stepStart);
}
void FrameProfiler::End::Render() {
    State& s = S();
    s.last.physics = s.physics;
    // With Render starting at 10 ms after two 2 ms steps, physics is 4 and update 6.
    s.last.update = Ms(s.renderStart - s.frameStart) - s.physics;
    s.last.render = Ms(Clock::now() - s.renderStart);
}

}  // namespace engine
