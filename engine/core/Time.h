// Time: the frame clock the game reads (scaled and unscaled deltas, time scale, physics step length).
#pragma once

#include <cstdint>

namespace engine
{

class Time
{
public:
    // Per frame: DeltaTime = min(real delta, MaxDeltaTime) * TimeScale (0 at scale 0). Scale, step length
    // and caps may change at any moment; a new step length applies from the next physics step.
    static float DeltaTime();          // scaled; the physics step length inside a physics step
    static float UnscaledDeltaTime();  // real frame time, capped by MaxDeltaTime
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float TimeSinceStart();          // scaled seconds since start; inside a step, the physics clock
    static float UnscaledTimeSinceStart();  // unscaled seconds since start
    static float RealtimeSinceStartup();    // real seconds since launch, advancing even inside a frame
    static float PhysicsStep();             // fixed step length, default 0.02 s
    static void SetPhysicsStep(float seconds);
    static float MaxDeltaTime();  // cap on one frame's real delta, default 1/3 s
    static void SetMaxDeltaTime(float seconds);
    // Default 8. When a frame owes more steps than this, the owed time beyond them is dropped.
    static int MaxPhysicsStepsPerFrame();
    static void SetMaxPhysicsStepsPerFrame(int steps);
    static int TargetFrameRate();  // -1: as fast as the display allows
    static void SetTargetFrameRate(int fps);
    static uint64_t FrameCount();
    static bool InPhysicsStep();

    // Test and headless control: resets all clocks to 0 and the defaults.
    static void Reset();

private:
    friend class Runtime;
    friend class RoutineScheduler;
    friend class Lifecycle;
    static void BeginFrame(float realDelta);
    static void BeginPhysicsStep(float step);
    static void EndPhysicsStep();
    static double ScaledClock();    // scaled seconds since start, double so long runs keep their precision
    static double UnscaledClock();  // unscaled seconds since start
};

}  // namespace engine
