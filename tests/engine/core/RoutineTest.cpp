/*
 * Tests when coroutines started with StartRoutine run, resume and end. The small routines at the
 * top report through the journal or through pointers to the test's variables, and a Guard in some
 * of them sets a flag once the coroutine frame is destroyed. The tests step the runtime by frames
 * and compare the results. StartRoutine runs a routine at once up to its first wait, and the
 * expected frame numbers rest on that.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "tests/engine/core/CoreFixture.h"
#include "tests/engine/core/RecordingComponent.h"

using namespace engine;
using coretest::RecordingComponent;
using Strings = std::vector<std::string>;

namespace
{

class Runner : public Component
{
};

// Sets a flag when the routine's frame is destroyed, however the routine ends.
struct Guard
{
    bool* flag;
    ~Guard() { *flag = true; }
};

// Shares RecordingComponent's journal, so notes from routines, the simulator and components keep
// their order relative to each other.
void Note(const std::string& text)
{
    RecordingComponent::Journal().push_back(text);
}
std::string Frame()
{
    return std::to_string(Time::FrameCount());
}

enum class Kind
{
    Scaled,
    Real,
};

Routine WaitThenMark(Kind kind, float seconds, uint64_t* resumedAtFrame)
{
    if (kind == Kind::Scaled)
        co_await WaitSeconds{seconds};
    else
        co_await WaitRealSeconds{seconds};
    *resumedAtFrame = Time::FrameCount();
}

// Progress is 1 from the start and reaches 2 only after 10 s, or 1,200 frames of 1/120 s, while
// the guard fires however early the routine is ended.
Routine Guarded(bool* finalised, int* progress)
{
    Guard guard{finalised};
    ++*progress;
    co_await WaitSeconds{10};
    ++*progress;
}

Routine Child(bool* childFinalised)
{
    Guard guard{childFinalised};
    Note("child start " + Frame());
    co_await WaitFrame{};
    Note("child end " + Frame());
}

Routine Parent(bool* childFinalised)
{
    Note("parent start " + Frame());
    co_await Child(childFinalised);
    Note("parent after " + Frame());
    co_await WaitFrame{};
    Note("parent end " + Frame());
}

// Has no end of its own, so it has to be ended from outside. The note shows which delta time and
// phase it resumed in.
Routine CountPhysicsSteps(int* resumes)
{
    while (true)
    {
        co_await WaitPhysicsStep{};
        Note("resumed dt=" + std::to_string(Time::DeltaTime()) + (Time::InPhysicsStep() ? " in step" : ""));
        ++*resumes;
    }
}

Routine Throws(bool* finalised)
{
    Guard guard{finalised};
    co_await WaitFrame{};
    throw std::runtime_error("routine failed");
}

Routine FrameAfterFrame(Component* owner);

Routine Inner()
{
    Note("inner begins " + Frame());
    co_await WaitFrame{};
    Note("inner resumes " + Frame());
}

Routine FrameAfterFrame(Component* owner)
{
    co_await WaitFrame{};
    owner->StartRoutine(Inner());  // started inside the routine pass
}

class FakeSimulator : public IPhysicsSimulator
{
public:
    void Simulate(float) override { Note("simulate"); }
};

class Stepper : public Component
{
protected:
    void OnPhysicsStep() override { Note("OnPhysicsStep"); }
};

class RoutineTest : public coretest::CoreFixture
{
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        runner = GameObject::Create("Runner")->AddComponent<Runner>();
    }
    static Strings& Journal() { return RecordingComponent::Journal(); }
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, SecondWaitsFollowTheirClock)
{
    struct Case
    {
        Kind kind;
        float timeScale;
        uint64_t expectedFrame;  // 0: still waiting after 2,000 frames
    };
    const Case cases[] = {
        {Kind::Scaled, 1.0f, 120}, {Kind::Scaled, 0.1f, 1200},  // ten times the frames
        {Kind::Real, 0.1f, 120},                                // real seconds ignore the scale
        {Kind::Scaled, 0.0f, 0},                                // a stopped clock holds the wait
        {Kind::Real, 0.0f, 120},
    };
    for (const Case& c : cases)
    {
        // The expected frames count from zero, so each case starts from a shut-down runtime and
        // makes its own Runner in place of the fixture's.
        Runtime::Shutdown();
        Runner* r = GameObject::Create("Runner")->AddComponent<Runner>();
        Time::SetTimeScale(c.timeScale);
        uint64_t resumedAt = 0;
        r->StartRoutine(WaitThenMark(c.kind, 1.0f, &resumedAt));
        Runtime::RunFrames(2000);
        EXPECT_EQ(resumedAt, c.expectedFrame)
            << "scale " << c.timeScale << " real " << (c.kind == Kind::Real);
    }
}

TEST_F(RoutineTest, RunsToFirstWaitAtOnceAndStopsByHandleRunningItsFinaliser)
{
    bool finalised = false;
    int progress = 0;
    RoutineHandle handle = runner->StartRoutine(Guarded(&finalised, &progress));
    EXPECT_EQ(progress, 1);
    EXPECT_TRUE(handle.IsRunning());
    Runtime::RunFrames(10);
    RoutineHandle copy = handle;
    runner->StopRoutine(handle);
    EXPECT_TRUE(finalised);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(copy.IsRunning());
    // About 16.7 s, so the 10 s wait would have run out and raised progress if the routine were
    // still alive.
    Runtime::RunFrames(2000);
    EXPECT_EQ(progress, 1);

    RoutineHandle empty;
    runner->StopRoutine(empty);  // ignored
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndAndParentContinuesInTheSameStep)
{
    bool childFinalised = false;
    // Moves the frame count to 1. The child then waits until frame 2, where the parent goes on in
    // the same step, and the parent's own wait ends in frame 3.
    Runtime::RunFrames(1);
    runner->StartRoutine(Parent(&childFinalised));
    Runtime::RunFrames(3);
    EXPECT_EQ(Journal(),
              (Strings{"parent start 1", "child start 1", "child end 2", "parent after 2", "parent end 3"}));
    EXPECT_TRUE(childFinalised);

    // Stopping the parent while the child waits ends both.
    childFinalised = false;
    RoutineHandle h = runner->StartRoutine(Parent(&childFinalised));
    runner->StopRoutine(h);
    EXPECT_TRUE(childFinalised);
}

TEST_F(RoutineTest, RoutinesEndWithTheirObjectButNotWithADisabledComponent)
{
    bool finalised = false;
    int progress = 0;
    RoutineHandle h = runner->StartRoutine(Guarded(&finalised, &progress));
    // Disabling the component leaves its routines running; deactivating the object ends them.
    runner->SetEnabled(false);
    EXPECT_TRUE(h.IsRunning());
    runner->GetGameObject().SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(finalised);

    LogCapture log;
    EXPECT_FALSE(runner->StartRoutine(Guarded(&finalised, &progress)));
    EXPECT_TRUE(log.Contains("is inactive; the routine was not started"));

    runner->GetGameObject().SetActive(true);
    finalised = false;
    h = runner->StartRoutine(Guarded(&finalised, &progress));
    Object::Destroy(&runner->GetGameObject());
    EXPECT_TRUE(finalised);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, PhysicsStepWaitResumesAfterTheSimulationAndFollowsTheStepLength)
{
    FakeSimulator simulator;
    Runtime::SetPhysicsSimulator(&simulator);
    runner->GetGameObject().AddComponent<Stepper>();
    int resumes = 0;
    runner->StartRoutine(CountPhysicsSteps(&resumes));
    // One step of the default length, 0.02 s: the callback comes first, then the simulation, then
    // the waiting routine.
    Runtime::Frame(0.02f);
    EXPECT_EQ(Journal(), (Strings{"OnPhysicsStep", "simulate", "resumed dt=0.020000 in step"}));

    Time::SetPhysicsStep(0.005f);
    resumes = 0;
    Runtime::RunFrames(120);  // one second
    // 1 s / 0.005 s gives 200 steps in 120 frames, so the routine has to resume in each step and
    // not once per frame.
    EXPECT_EQ(resumes, 200);
    EXPECT_EQ(Journal().back(), "resumed dt=0.005000 in step");
}

TEST_F(RoutineTest, RoutineStartedInTheRoutinePassResumesNextFrame)
{
    runner->StartRoutine(FrameAfterFrame(runner));
    // Frame 1 ends the outer wait and starts Inner, which reaches its own wait during the same
    // pass. That pass must not resume it, so its second note falls in frame 2.
    Runtime::RunFrames(3);
    EXPECT_EQ(Journal(), (Strings{"inner begins 1", "inner resumes 2"}));
}

TEST_F(RoutineTest, PredicateIsTestedOncePerFrame)
{
    int tests = 0;
    bool finalised = false;
    // State comes in as parameters, which are copied into the coroutine frame; captures would stay
    // in the lambda object, which would then have to outlive the routine.
    auto routine = [](int* t, bool* done) -> Routine
    {
        co_await WaitUntil{[t]
                           {
                               return ++*t >= 4;
                           }};
        *done = true;
    };
    runner->StartRoutine(routine(&tests, &finalised));
    EXPECT_EQ(tests, 1);  // tested once at the wait itself
    // Tests 2 and 3 fail here; the fourth succeeds in the next frame, and the frames after that
    // test no more.
    Runtime::RunFrames(2);
    EXPECT_EQ(tests, 3);
    EXPECT_FALSE(finalised);
    Runtime::RunFrames(5);
    EXPECT_EQ(tests, 4);
    EXPECT_TRUE(finalised);
}

TEST_F(RoutineTest, ExceptionInARoutineIsLoggedAndEndsIt)
{
    bool finalised = false;
    LogCapture log;
    // The throw comes in the first frame, after the wait, so the runtime has to catch it;
    // unwinding still runs the guard.
    RoutineHandle h = runner->StartRoutine(Throws(&finalised));
    Runtime::RunFrames(2);
    EXPECT_TRUE(finalised);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log.Contains("Runner on 'Runner' threw in a routine: routine failed"));
}

}  // namespace
