// Runtime: the frame loop; runs the phases of a frame in order over every loaded scene object.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine
{

// Hook slots for engine systems that are not components (input, scheduler, physics, camera rig, render).
enum class FramePhase
{
    Input,        // first: poll or inject input
    EarlyUpdate,  // the custom step slot: runs at the start of the update phase, before all updates
    CameraRig,    // after late updates
    Render,
    EndOfFrame,  // after end-of-frame routines, before deferred destruction
};

// The simulation itself is engine/physics; the frame loop only knows when to call it.
class IPhysicsSimulator
{
public:
    virtual ~IPhysicsSimulator() = default;
    // Steps the world by dt and raises trigger and collision callbacks.
    virtual void Simulate(float dt) = 0;
};

// Where the last frame's time went, in seconds, by the steady clock.
struct FrameTimes
{
    double ui = 0;          // the Input hooks: polling and routing pointers to the UI
    double update = 0;      // early step, queue, scene loads, starts, updates, routines
    double physics = 0;     // the fixed steps with their callbacks
    double lateUpdate = 0;  // late updates, camera rig, end of frame and destruction
    double render = 0;      // the Render hooks
};

class Runtime
{
public:
    // Play mode runs every callback; edit mode (level tools) runs only what components ask for.
    static bool IsPlaying();
    static void SetPlaying(bool playing);

    // One frame with the given real (unscaled) delta in seconds:
    // input; early custom step; main-thread queue; background scene loads; physics steps from the
    // accumulator of scaled time (each: starts of new components, every OnPhysicsStep, the simulation,
    // contact callbacks, routines waiting for the step; none in edit mode); starts of new components;
    // OnUpdate; routines waiting a frame, seconds or a predicate; OnLateUpdate; camera rig; render;
    // end-of-frame routines; the EndOfFrame hook; due delayed destroys; deferred destruction.
    // A frame that owes more than MaxPhysicsStepsPerFrame steps runs that many and drops the rest.
    static void Frame(float realDelta);
    // Runs n frames of a fixed delta (headless and tests).
    static void RunFrames(int count, float realDelta = 1.0f / 120.0f);
    static const FrameTimes& LastFrameTimes();

    static int AddHook(FramePhase phase, std::function<void()> hook);
    // The same, run before the hooks already in that phase (a scheduler that must precede them).
    static int AddHookFirst(FramePhase phase, std::function<void()> hook);
    static void RemoveHook(int id);
    static void SetPhysicsSimulator(IPhysicsSimulator* simulator);  // nullptr: no simulation

    // Focus and pause reach every created component on an active object (OnFocus / OnPause), on a change
    // only; pause and quit also save the settings store.
    static void SetFocus(bool focused);
    static void SetPause(bool paused);
    static bool IsFocused();
    static bool IsPaused();

    // Destroys every scene and object (their OnDisable and OnDestroy run), ends routines, drops hooks,
    // the queue, the copier, the scene source and the simulator, resets the clocks and saves the settings
    // store: tests start from a clean world, and the game calls it at quit.
    static void Shutdown();

    // Is the calling thread the one that runs frames (the first thread that called Frame or Reset)?
    static bool IsMainThread();

private:
    static void RunPhysicsSteps();
};

}  // namespace engine
