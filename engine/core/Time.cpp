/*
 * Holds the frame clock in one file-level state. BeginFrame advances the scaled and unscaled
 * clocks once per frame; BeginPhysicsStep and EndPhysicsStep bracket a fixed step, and between
 * them DeltaTime and TimeSinceStart give the step's length and the physics clock instead. Most
 * setters log and ignore values out of range, while the frame rate is normalized to -1.
 * RealtimeSinceStartup alone bypasses this state and asks Clock.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace engine
{

namespace
{
struct TimeState
{
    float delta = 0;
    float unscaledDelta = 0;
    float timeScale = 1;
    float physicsStep = 0.02f;
    float stepInUse = 0.02f;
    float maxDelta = 1.0f / 3.0f;
    int maxSteps = 8;
    int targetFrameRate = -1;
    uint64_t frames = 0;
    bool inPhysicsStep = false;
    double scaledTime = 0;
    double unscaledTime = 0;
    double physicsTime = 0;
};
TimeState state;
}  // namespace

float Time::DeltaTime()
{
    return state.inPhysicsStep ? state.stepInUse : state.delta;
}
float Time::UnscaledDeltaTime()
{
    return state.unscaledDelta;
}
float Time::TimeScale()
{
    return state.timeScale;
}
void Time::SetTimeScale(float scale)
{
    // Written as a negation so that NaN, for which >= is false, is refused too; the other float
    // setters do the same.
    if (!(scale >= 0))
    {
        Log::Error("Time: a time scale must be 0 or more; " + std::to_string(scale) + " was ignored");
        return;
    }
    state.timeScale = scale;
}
float Time::TimeSinceStart()
{
    return static_cast<float>(state.inPhysicsStep ? state.physicsTime : state.scaledTime);
}
float Time::UnscaledTimeSinceStart()
{
    return static_cast<float>(state.unscaledTime);
}
float Time::RealtimeSinceStartup()
{
    return Clock::Current().RealtimeSinceStartup();
}
float Time::PhysicsStep()
{
    return state.physicsStep;
}
void Time::SetPhysicsStep(float seconds)
{
    if (!(seconds > 0))
    {
        Log::Error("Time: a physics step must be longer than 0 s; " + std::to_string(seconds) +
                   " was ignored");
        return;
    }
    state.physicsStep = seconds;
}
float Time::MaxDeltaTime()
{
    return state.maxDelta;
}
void Time::SetMaxDeltaTime(float seconds)
{
    if (!(seconds > 0))
    {
        Log::Error("Time: a maximum frame time must be longer than 0 s; " + std::to_string(seconds) +
                   " was ignored");
        return;
    }
    state.maxDelta = seconds;
}
int Time::MaxPhysicsStepsPerFrame()
{
    return state.maxSteps;
}
void Time::SetMaxPhysicsStepsPerFrame(int steps)
{
    if (steps < 1)
    {
        Log::Error("Time: at least one physics step per frame is needed; " + std::to_string(steps) +
                   " was ignored");
        return;
    }
    state.maxSteps = steps;
}
int Time::TargetFrameRate()
{
    return state.targetFrameRate;
}
void Time::SetTargetFrameRate(int fps)
{
    state.targetFrameRate = fps <= 0 ? -1 : fps;
}
uint64_t Time::FrameCount()
{
    return state.frames;
}
bool Time::InPhysicsStep()
{
    return state.inPhysicsStep;
}

void Time::Reset()
{
    state = TimeState{};
}

// With the default cap, a real delta of 0.5 s at scale 0.5 is cut to 1/3 s, so the unscaled clock
// moves about 0.333 s and the scaled one 0.167 s. A negative delta counts as 0.
void Time::BeginFrame(float realDelta)
{
    ++state.frames;
    state.unscaledDelta = std::min(std::max(realDelta, 0.0f), state.maxDelta);
    state.delta = state.timeScale == 0 ? 0.0f : state.unscaledDelta * state.timeScale;
    state.scaledTime += state.delta;
    state.unscaledTime += state.unscaledDelta;
}

// The length is kept in stepInUse, so a SetPhysicsStep call inside the step does not change that
// step's DeltaTime. The clock moves first: a first step of 0.02 s already reads 0.02.
void Time::BeginPhysicsStep(float step)
{
    state.inPhysicsStep = true;
    state.stepInUse = step;
    state.physicsTime += step;
}

void Time::EndPhysicsStep()
{
    state.inPhysicsStep = false;
}

double Time::ScaledClock()
{
    return state.scaledTime;
}
double Time::UnscaledClock()
{
    return state.unscaledTime;
}

}  // namespace engine
