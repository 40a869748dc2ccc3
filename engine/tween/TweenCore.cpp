/*
 * Turns a time position into an animated state. RunTo starts the tween when needed, splits the
 * position into a loop number and a time within that loop, and hands both to ApplyAt. A plain
 * tween then calls its apply function, while a sequence eases its own time and lets
 * SequenceAdvance call RunTo on its children, so nesting is recursive. Callbacks can kill a tween
 * halfway through, so alive is tested again after they may have run.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "engine/tween/Ease.h"

namespace engine
{

namespace
{
int suppressCallbacks = 0;  // Complete(false) jumps without raising anything
}

float TweenCore::Eased(float t) const
{
    if (curve)
        return Ease::Evaluate(*curve, t);
    return Ease::Evaluate(ease, t, overshoot);
}

float TweenCore::FullDuration() const
{
    // Infinity keeps RunTo's end test from ever being met by an endless tween.
    if (loops < 0)
        return std::numeric_limits<float>::infinity();
    return duration * static_cast<float>(loops < 1 ? 1 : loops);
}

void TweenCore::Invoke(const std::function<void()>& callback, const char* what)
{
    if (!callback || suppressCallbacks > 0)
        return;
    // A throwing callback is logged here so that it does not cut short the update of the other
    // tweens.
    try
    {
        callback();
    }
    catch (const std::exception& e)
    {
        Log::Error(std::string("Tween: an ") + what + " callback threw: " + e.what());
    }
}

void TweenCore::Start()
{
    // Set before the callbacks, so that an OnStart which runs the tween again, for instance by
    // calling Complete, does not start it twice.
    started = true;
    if (setup)
        setup();
    Invoke(onStart, "OnStart");
}

void TweenCore::RunTo(float position)
{
    if (!alive)
        return;
    if (position < 0.0f)
    {
        if (started)
            ApplyAt(0.0f, 0);  // its sequence went back to before its start
        return;
    }
    if (!started)
    {
        Start();
        if (!alive)
            return;
    }
    const float full = FullDuration();
    if (position >= full)
    {
        // A sequence keeps running its finished children on each forward step; this stops them
        // from raising OnComplete every time.
        if (complete)
            return;
        // The last loop decides the end state: a yoyo with 2 loops ends in loop 1, which runs
        // backwards, so it finishes at its start value.
        ApplyAt(duration, loops < 1 ? 0 : loops - 1);
        complete = true;
        Invoke(onUpdate, "OnUpdate");
        Invoke(onComplete, "OnComplete");
        return;
    }
    complete = false;
    // With a duration of 2, position 5 falls in loop 2, 1 second in.
    const int loop = duration > 0.0f ? static_cast<int>(std::floor(position / duration)) : 0;
    ApplyAt(position - static_cast<float>(loop) * duration, loop);
    Invoke(onUpdate, "OnUpdate");
}

void TweenCore::ApplyAt(float loopTime, int loop)
{
    float t = duration > 0.0f ? loopTime / duration : 1.0f;
    const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    if (!isSequence)
    {
        // The fraction goes out uneased, because the apply function calls Eased itself.
        if (apply)
            apply(*this, backwards ? 1.0f - t : t);
        return;
    }
    if (loop != loopReached)
    {
        // Finish the loop in progress, then begin the new one from its start.
        const bool wasBackwards = loopType == LoopType::Yoyo && loopReached % 2 == 1;
        // Without this, a step from 1.9 in one 2-second loop to 0.1 in the next would skip a
        // callback at 1.95.
        SequenceAdvance(sequenceTime, wasBackwards ? 0.0f : duration, true);
        if (loopType == LoopType::Restart)
        {
            // Makes every nested child able to complete again. Their started flag stays set, so
            // start values are not read anew and OnStart is not repeated.
            std::function<void(TweenCore&)> reset = [&reset](TweenCore& core)
            {
                for (Entry& e : core.entries)
                    if (e.child)
                    {
                        e.child->complete = false;
                        e.child->sequenceTime = -1.0f;
                        e.child->loopReached = 0;
                        reset(*e.child);
                    }
            };
            reset(*this);
            // Below zero, so that callbacks placed at 0 pass the from < start test again.
            sequenceTime = -1.0f;
        }
        loopReached = loop;
    }
    if (backwards)
        t = 1.0f - t;
    SequenceAdvance(sequenceTime, duration * Eased(t), true);
}

void TweenCore::SequenceAdvance(float from, float to, bool withCallbacks)
{
    if (to >= from)
    {
        for (size_t i = 0; i < entries.size() && alive; ++i)
        {
            Entry& e = entries[i];
            if (e.callback)
            {
                // Open at the start and closed at the end: a callback at 1.0 fires on the step 0.9
                // to 1.0 and not on 1.0 to 1.1.
                if (withCallbacks && from < e.start && e.start <= to)
                    Invoke(e.callback, "inserted");
                continue;
            }
            const float local = to - e.start - e.child->delay;
            // A started child also gets a negative time, which puts it back to its start state
            // when the sequence restarts.
            if (local >= 0.0f || e.child->started)
                e.child->RunTo(local);
        }
    }
    else
    {
        // Played backwards (a yoyo loop): children rewind in reverse order; callbacks stay quiet.
        for (size_t i = entries.size(); i-- > 0 && alive;)
        {
            Entry& e = entries[i];
            if (!e.child || !e.child->started)
                continue;
            const float local = to - e.start - e.child->delay;
            if (local >= e.child->FullDuration())
                continue;
            e.child->complete = false;
            e.child->RunTo(local);
        }
    }
    sequenceTime = to;
}

void TweenCore::GotoEnd(bool withCallbacks)
{
    if (!alive)
        return;
    if (!withCallbacks)
        ++suppressCallbacks;
    if (loops < 0)
    {
        // An endless tween ends the loop it is in.
        const float position = std::fmax(elapsed - delay, 0.0f);
        // Makes the tween finite for good: at position 4 with a duration of 1.5 it is in loop 2,
        // so loops becomes 3 and the end is 4.5.
        loops = (duration > 0.0f ? static_cast<int>(std::floor(position / duration)) : 0) + 1;
    }
    RunTo(FullDuration());
    if (!withCallbacks)
        --suppressCallbacks;
}

}  // namespace engine
