/*
 * Drives tweens and sequences through whole frames and checks values, callback order and handle
 * state after each stretch. A sequence is built first and then advanced by Frames, whose 1/8 s
 * steps let the tests name the exact frame in which something happens. Setters and callbacks write
 * to locals captured by reference, so these locals must outlive the tween's last update. The later
 * tests cover ending early, looping, refused additions and routines that wait for a tween.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;

namespace tweentest
{
namespace
{

class SequenceTest : public TweenFixture
{
protected:
    std::vector<std::string> log;
    // Stamps the entry with the frame number, so that comparing the log checks both the order and
    // the timing of callbacks.
    void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::FrameCount())); }
};

TEST_F(SequenceTest, InsertedTweensAndCallbacksFollowTheSequenceClock)
{
    struct Case
    {
        bool unscaled;
        int scale;  // frames per sequence second: 8 unscaled, 16 at time scale 0.5
    };
    for (const Case& c : {Case{true, 8}, Case{false, 16}})
    {
        // Starts a fresh world for each case, because the expected log entries count frames from
        // zero.
        SetUp();
        log.clear();
        Time::SetTimeScale(0.5f);
        float value = 0;
        Sequence s = Sequence::Create();
        // The tween is given the opposite clock to its sequence on purpose: inside a sequence the
        // sequence's setting has to win, or the values below would come at the wrong frames.
        s.Insert(0.5f, Tweens::Float(0, 1, 1, [&](float v) { value = v; })
                           .SetEase(EaseType::Linear)
                           .SetUpdate(!c.unscaled))
            .InsertCallback(1.0f, [&] { Note("at 1"); })
            .AppendCallback([&] { Note("end"); })
            .SetUpdate(c.unscaled)
            .OnComplete([&] { Note("complete"); });
        // The inserted tween ends at 0.5 + 1 = 1.5 s. The callback at 1 s lies inside that span
        // and adds nothing, and the appended one sits at the very end with no length.
        EXPECT_FLOAT_EQ(s.Duration(), 1.5f);

        Frames(c.scale / 2);  // 0.5 s of sequence time: the inserted tween has just started
        EXPECT_FLOAT_EQ(value, 0.0f);
        Frames(c.scale / 4);  // 0.75 s
        EXPECT_FLOAT_EQ(value, 0.25f);
        Frames(c.scale);  // 1.75 s
        EXPECT_FLOAT_EQ(value, 1.0f);
        // The sequence ends at 1.5 s, which is frame 12 unscaled and 24 scaled. The callback at
        // the end and the completion share that frame, in this order.
        const std::vector<std::string> expected = {"at 1@" + std::to_string(c.scale),
                                                   "end@" + std::to_string(c.scale * 3 / 2),
                                                   "complete@" + std::to_string(c.scale * 3 / 2)};
        EXPECT_EQ(log, expected) << (c.unscaled ? "unscaled" : "scaled");
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(SequenceTest, AppendAndJoinLineTweensUpAndTheyStartFromTheValueLeftBeforeThem)
{
    float a = 0, b = 0;
    Sequence s = Sequence::Create();
    // Join starts its tween together with the last appended one, at 0.5 s, and the interval then
    // follows the longer of the two: 0.5 + 0.5 + 0.25 = 1.25 s.
    s.Append(Tweens::To([&] { return a; }, [&](float v) { a = v; }, 10, 0.5f).SetEase(EaseType::Linear))
        .Append(Tweens::To([&] { return a; }, [&](float v) { a = v; }, 4, 0.5f).SetEase(EaseType::Linear))
        .Join(Tweens::Float(0, 1, 0.25f, [&](float v) { b = v; }).SetEase(EaseType::Linear))
        .AppendInterval(0.25f);
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
    Frames(4);
    EXPECT_FLOAT_EQ(a, 10.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    Frames(2);  // 0.75 s: half way from 10 back to 4, and the joined tween done
    // The getter is read when the tween starts, not when it is built. Had the second tween taken
    // its start value at creation, it would run from 0 to 4 and stand at 2 here.
    EXPECT_FLOAT_EQ(a, 7.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(a, 4.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, AnEmptySequenceCompletesAtTheNextUpdate)
{
    int completions = 0;
    Sequence s = Sequence::Create().OnComplete([&] { ++completions; });
    // Completion waits for an update even at zero length, which leaves time to chain OnComplete
    // after Create.
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(s.IsActive());
    Frames(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, CompleteThenKillRunsTheCompletionOnceAndKillAloneDoesNot)
{
    float value = 0;
    int completions = 0, kills = 0, inserted = 0;
    Sequence s = Sequence::Create();
    s.Append(Tweens::Float(0, 1, 2, [&](float v) { value = v; }))
        .InsertCallback(1.5f, [&] { ++inserted; })
        .OnComplete([&] { ++completions; })
        .OnKill([&] { ++kills; });
    Frames(2);
    // Completing at 0.25 s jumps to the end and still runs the callback inserted at 1.5 s on the
    // way, then the completion and the kill callback, once each.
    s.Complete();
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(s.IsActive());
    s.Complete();  // a dead handle ignores everything
    Frames(20);
    EXPECT_EQ(completions, 1);

    Tween t = Tweens::Float(0, 1, 2, [&](float v) { value = v; })
                  .SetEase(EaseType::Linear)
                  .OnComplete([&] { ++completions; });
    Frames(8);
    t.Kill();
    Frames(20);
    // Kill leaves the value where it was, 8 frames or 1 s into 2 s, and does not run the
    // completion.
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(kills, 1);
}

TEST_F(SequenceTest, EndlessYoyoGoesBackAndForthUntilKilled)
{
    float value = 0;
    Tween t = Tweens::Float(0, 1, 1, [&](float v) { value = v; })
                  .SetEase(EaseType::Linear)
                  .SetLoops(-1, LoopType::Yoyo);
    Frames(4);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Frames(8);  // 1.5 s: on the way back
    EXPECT_FLOAT_EQ(value, 0.5f);
    Frames(4);  // 2 s: back at the start
    EXPECT_FLOAT_EQ(value, 0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_TRUE(t.IsPlaying());
    // A tween without an end reports -1 as its duration.
    EXPECT_EQ(t.Duration(), -1.0f);
    // At 2.25 s the third loop is running forwards, so its end is 1 and not 0.
    t.Complete();  // an endless tween completes the loop it is in
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(SequenceTest, LoopedSequencesReplayTheirCallbacksEachLoop)
{
    int calls = 0;
    float value = 0;
    Sequence s = Sequence::Create();
    s.Append(Tweens::Float(0, 1, 0.5f, [&](float v) { value = v; }).SetEase(EaseType::Linear))
        .AppendCallback([&] { ++calls; })
        .SetLoops(3);
    // One loop lasts 0.5 s, so 0.625 s is 0.125 s into the second: the value restarted from 0 and
    // reached 0.25, and the callback at the loop's end has run once.
    Frames(5);  // 0.625 s: second loop, a quarter through
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(value, 0.25f);
    Frames(20);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, SequencesRefuseTweensThatAlreadyRanAndAdditionsAfterTheStart)
{
    float value = 0;
    Tween running = Tweens::Float(0, 1, 1, [&](float v) { value = v; });
    Frames(1);
    Sequence s = Sequence::Create();
    s.Append(running);
    // The refused tween adds no length, and it goes on running by itself, as the last check shows.
    EXPECT_EQ(s.Duration(), 0.0f);
    // Has to come before the next frame, since a sequence that is still empty would complete
    // there.
    s.AppendInterval(1);
    Frames(1);
    s.Append(Tweens::Float(0, 1, 1, [&](float v) { value = v; }));
    EXPECT_EQ(s.Duration(), 1.0f);
    EXPECT_TRUE(running.IsActive());  // still running on its own
}

// Adds nothing to Component; it is there to own the routines.
class Waiter : public Component
{
};

// The tween is taken by value, so the suspended routine keeps its own handle. The frame number
// goes out through a reference, so the caller's variable must live until the routine has resumed.
Routine AwaitTween(Tween tween, uint64_t& resumedAt)
{
    co_await tween.Wait();
    resumedAt = Time::FrameCount();
}

TEST_F(SequenceTest, ARoutineAwaitingATweenResumesInTheFrameItCompletesOrDies)
{
    Waiter* waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
    float value = 0;
    uint64_t done = 0, killed = 0;
    Tween t = Tweens::Float(0, 1, 0.5f, [&](float v) { value = v; });
    Tween endless = Tweens::Float(0, 1, 0.5f, [&](float v) { value = v; }).SetLoops(-1);
    waiter->StartRoutine(AwaitTween(t, done));
    waiter->StartRoutine(AwaitTween(endless, killed));
    Frames(3);
    EXPECT_EQ(done, 0u);
    // The fourth frame brings the tween to 0.5 s, and the waiting routine resumes within that same
    // frame rather than one later.
    Frames(1);
    EXPECT_EQ(done, Time::FrameCount());
    Frames(2);
    EXPECT_EQ(killed, 0u);
    // The kill happens between frames, so the routine resumes during the next one.
    endless.Kill();
    Frames(1);
    EXPECT_EQ(killed, Time::FrameCount());
}

}  // namespace
}  // namespace tweentest
