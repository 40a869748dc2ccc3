/*
 * Tests how Runtime::Frame turns a frame length into physics steps, clock values and an ordered
 * run of phases. A counting simulator takes the place of physics, so step counts can be compared
 * with scaled time divided by the step length. The order tests let hooks, component callbacks,
 * queued actions and a routine write to one shared journal, which is cleared before the frame
 * under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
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

class CountingSimulator : public IPhysicsSimulator
{
public:
    void Simulate(float dt) override
    {
        ++steps;
        lastDt = dt;
    }
    int steps = 0;
    float lastDt = 0;
};

class RuntimeTest : public coretest::CoreFixture
{
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        Runtime::SetPhysicsSimulator(&simulator);
    }
    CountingSimulator simulator;
};

TEST_F(RuntimeTest, PhysicsStepsFollowScaledTimeOverTheStepLength)
{
    struct Case
    {
        float step;
        float timeScale;
        int frames;  // of 1/120 s
        int minSteps, maxSteps;
    };
    // Steps are frames / 120 * scale / step length: 1 * 0.3 / 0.006 = 50 for the slow-motion case,
    // whose range leaves room for rounding.
    const Case cases[] = {
        {0.02f, 1.0f, 120, 50, 50},     // exactly 50 per simulated second
        {0.02f, 1.0f, 1200, 500, 500},  // and no drift over ten
        {0.006f, 0.3f, 120, 49, 51},    // crash slow motion: about 50 per real second
        {0.02f, 0.0f, 120, 0, 0},       // paused game time: no steps
    };
    for (const Case& c : cases)
    {
        Runtime::Shutdown();
        // Set again after the shutdown, so the case does not rely on the simulator surviving it.
        Runtime::SetPhysicsSimulator(&simulator);
        simulator.steps = 0;
        Time::SetPhysicsStep(c.step);
        Time::SetTimeScale(c.timeScale);
        Runtime::RunFrames(c.frames);
        EXPECT_GE(simulator.steps, c.minSteps) << "step " << c.step << " scale " << c.timeScale;
        EXPECT_LE(simulator.steps, c.maxSteps) << "step " << c.step << " scale " << c.timeScale;
        if (simulator.steps > 0)
        {
            // The simulator gets the set step length, not the frame's delta time.
            EXPECT_EQ(simulator.lastDt, c.step);
        }
    }
}

TEST_F(RuntimeTest, CapDropsTheTimeItCouldNotSimulate)
{
    Time::SetMaxPhysicsStepsPerFrame(3);
    Runtime::Frame(0.2f);  // owes 10 steps
    // Ten steps are owed (0.2 / 0.02) and three run. Had the other seven been kept, the next frame
    // would reach the cap again.
    EXPECT_EQ(simulator.steps, 3);
    Runtime::Frame(0.01f);  // the rest was dropped: half a step owed
    EXPECT_EQ(simulator.steps, 3);
    Runtime::Frame(0.01f);
    EXPECT_EQ(simulator.steps, 4);

    // A long frame is capped by MaxDeltaTime before it reaches the accumulator.
    Time::SetMaxPhysicsStepsPerFrame(100);
    simulator.steps = 0;
    Runtime::Frame(5.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 3.0f);
    // The raised cap no longer limits the frame: a third of a second holds 16 whole steps of 0.02
    // s, not the 250 that 5 s would.
    EXPECT_EQ(simulator.steps, 16);
}

TEST_F(RuntimeTest, DeltaTimeIsCappedAndScaledAndTheStepLengthInsideASteps)
{
    Time::SetTimeScale(0.5f);
    // Capped first and scaled second: 1 s becomes 1/3 s, then 1/6 s. Scaling first would give 0.5
    // s, capped to 1/3 s.
    Runtime::Frame(1.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(Time::TimeSinceStart(), 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledTimeSinceStart(), 1.0f / 3.0f);
    EXPECT_FALSE(Time::InPhysicsStep());
    EXPECT_EQ(Time::FrameCount(), 1u);
}

TEST_F(RuntimeTest, FramePhasesRunInOrder)
{
    class Phases : public Component
    {
    protected:
        void OnPhysicsStep() override { RecordingComponent::Journal().push_back("physics step"); }
        void OnUpdate() override { RecordingComponent::Journal().push_back("update"); }
        void OnLateUpdate() override { RecordingComponent::Journal().push_back("late update"); }
    };
    auto note = [](const char* text)
    {
        return [text]
        {
            RecordingComponent::Journal().push_back(text);
        };
    };
    Phases* phases = GameObject::Create("Phases")->AddComponent<Phases>();
    Runtime::Frame(0.0f);  // starts it
    RecordingComponent::Journal().clear();
    // Registered out of phase order, so the journal's order must come from the phases and not from
    // the order of the calls.
    Runtime::AddHook(FramePhase::EndOfFrame, note("end of frame"));
    Runtime::AddHook(FramePhase::Render, note("render"));
    Runtime::AddHook(FramePhase::CameraRig, note("camera rig"));
    const int early = Runtime::AddHook(FramePhase::EarlyUpdate, note("early"));
    Runtime::AddHook(FramePhase::Input, note("input"));
    MainThreadQueue::Enqueue(note("queue"));
    auto endOfFrame = []() -> Routine
    {
        co_await WaitEndOfFrame{};
        RecordingComponent::Journal().push_back("end-of-frame routine");
    };
    phases->StartRoutine(endOfFrame());
    // Long enough for one physics step, so that this phase appears in the journal too.
    Runtime::Frame(0.02f);
    EXPECT_EQ(RecordingComponent::Journal(),
              (Strings{"input", "early", "queue", "physics step", "update", "late update", "camera rig",
                       "render", "end-of-frame routine", "end of frame"}));
    Runtime::RemoveHook(early);
    Runtime::AddHookFirst(FramePhase::Input, note("first input"));
    RecordingComponent::Journal().clear();
    Runtime::Frame(0.0f);
    EXPECT_EQ(RecordingComponent::Journal().at(0), "first input");
    EXPECT_EQ(RecordingComponent::Journal().at(1), "input");
    RecordingComponent::Journal().clear();
    Runtime::Frame(0.0f);
    // Third place falls to the update: the early hook is removed, the queued action ran once, and
    // a zero-length frame makes no physics step.
    EXPECT_EQ(RecordingComponent::Journal().at(2), "update");
}

// A hook may remove itself, remove a later hook of its phase or add one: the removed later hook does not
// run, the added one waits for the next frame, and the one that removed itself finishes its own call.
TEST_F(RuntimeTest, HooksChangedDuringTheirPhaseTakeEffectAsTheyHappen)
{
    Strings& journal = RecordingComponent::Journal();
    // Captured by reference, because the ids exist only after AddHook returns, while the lambda is
    // built before that.
    int self = 0;
    int later = 0;
    self =
        Runtime::AddHook(FramePhase::EarlyUpdate,
                         [&]
                         {
                             Runtime::RemoveHook(self);
                             Runtime::RemoveHook(later);
                             Runtime::AddHook(FramePhase::EarlyUpdate, [&] { journal.push_back("added"); });
                             journal.push_back("removed itself");  // its captures still live
                         });
    later = Runtime::AddHook(FramePhase::EarlyUpdate, [&] { journal.push_back("later"); });
    Runtime::AddHook(FramePhase::EarlyUpdate, [&] { journal.push_back("kept"); });
    journal.clear();
    Runtime::Frame(0.0f);
    EXPECT_EQ(journal, (Strings{"removed itself", "kept"}));
    journal.clear();
    Runtime::Frame(0.0f);
    // The added hook comes after the one that was kept, and appears once because the hook that
    // adds it is gone.
    EXPECT_EQ(journal, (Strings{"kept", "added"}));
}

}  // namespace
