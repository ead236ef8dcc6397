#pragma once
// Where the frame's time goes, for the developer overlay: two small subsystems bracket the other
// subsystems' hooks (the start one is installed first, the end one last), so physics is the world
// step and contacts, render is every Render hook, and update is the rest of the frame's work.
#include <chrono>

#include "engine/core/Runtime.h"

namespace engine {

struct FrameTimes {
    double update = 0, physics = 0, render = 0;  // milliseconds, last frame
};

class FrameProfiler {
public:
    using Clock = std::chrono::steady_clock;
    /// The times of the last complete frame.
    static const FrameTimes& Last();

    class Start : public Subsystem {
    public:
        void BeginFrame() override;
        void PhysicsStep(float) override;
        void Render() override;
    };
    class End : public Subsystem {
    public:
        void PhysicsStep(float) override;
        void Render() override;
    };
};

}  // namespace engine
