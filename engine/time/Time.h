#pragma once
// The frame clock, as game code reads it. Backed by the current Runtime.
#include <cstdint>

namespace engine {

struct TimeState {
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;          // physics step length, in scaled seconds
    float maximumDeltaTime = 1.0f / 3.0f;  // cap on one frame's scaled delta (bounds the steps per frame)
    float deltaTime = 0;                   // scaled frame delta
    float unscaledDeltaTime = 0;
    double gameTime = 0;      // scaled seconds since start
    double fixedTime = 0;     // game time of the last physics step
    double unscaledTime = 0;  // unscaled seconds since start (the headless clock in headless runs)
    int64_t frameCount = 0;
    int64_t physicsStepCount = 0;
    int targetFrameRate = -1;  // -1: the platform default
    bool inPhysicsStep = false;
};

class Time {
public:
    /// Scaled frame delta; inside a physics-step callback, the step length.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    /// 0 pauses scaled time (and every scaled wait); negative or non-finite values are refused.
    static void SetTimeScale(float scale);
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    /// Scaled seconds since start (the physics step's time inside a physics-step callback).
    static float GameTime();
    static double GameTimeExact();
    /// Unscaled seconds since start.
    static float RealTime();
    static double RealTimeExact();
    static int64_t FrameCount();
    static int64_t PhysicsStepCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool InPhysicsStep();
};

}  // namespace engine
