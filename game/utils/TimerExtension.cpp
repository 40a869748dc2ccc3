#include "game/utils/TimerExtension.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/TimeSpan.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace game
{

namespace
{

struct Timer
{
    float Time = 0.0f;  // seconds left
    TimerExtension::Action Callback;
    bool expired = false;  // callbacks are not comparable, so expiry is a flag on the timer itself
};

struct IntervalTimer
{
    float Time = 0.0f;       // seconds left
    float StartTime = 0.0f;  // interval length (s)
    TimerExtension::Action Callback;
};

struct TweenSettings
{
    float Time = 0.0f;  // duration (s)
    float Start = 0.0f;
    float End = 0.0f;
    float CurrentTime = 0.0f;  // elapsed (s)
    std::function<void(float)> Tween;
};

struct SchedulerState
{
    std::vector<Timer> timers;
    std::vector<IntervalTimer> intervals;
    std::vector<TweenSettings> tweens;
    std::vector<TimerExtension::Action> nextFrame;  // a stack: the back runs first
    std::vector<TimerExtension::Action> buffer;     // filled while next-frame actions run
    bool runningNextFrame = false;
    engine::Event<> onUpdate;
    int hookGeneration = 0;
};

SchedulerState& State()
{
    static SchedulerState state;
    return state;
}

void Guarded(const TimerExtension::Action& callback, const char* what)
{
    try
    {
        callback();
    }
    catch (const std::exception& e)
    {
        engine::Log::Error(std::string("TimerExtension: a ") + what + " threw: " + e.what());
    }
    catch (...)
    {
        engine::Log::Error(std::string("TimerExtension: a ") + what + " threw");
    }
}

}  // namespace

void TimerExtension::Initialize()
{
    SchedulerState& s = State();
    // A hook from before a Runtime::Shutdown is gone; one from an earlier Initialize stays but does nothing.
    const int generation = ++s.hookGeneration;
    engine::Runtime::AddHookFirst(engine::FramePhase::EarlyUpdate,
                                  [generation]
                                  {
                                      if (State().hookGeneration == generation)
                                          Step(engine::Time::DeltaTime());
                                  });
}

void TimerExtension::NextFrame(Action callback)
{
    SchedulerState& s = State();
    (s.runningNextFrame ? s.buffer : s.nextFrame).push_back(std::move(callback));
}

void TimerExtension::Delay(float seconds, Action callback)
{
    State().timers.push_back({seconds, std::move(callback), false});
}

void TimerExtension::Interval(float seconds, Action callback)
{
    State().intervals.push_back({seconds, seconds, std::move(callback)});
}

void TimerExtension::Tween(float time, float start, float end, std::function<void(float)> tween)
{
    // Without a callback it would never advance and never end.
    if (!tween)
        return;
    State().tweens.push_back({time, start, end, 0.0f, std::move(tween)});
}

engine::Event<>& TimerExtension::OnUpdate()
{
    return State().onUpdate;
}

std::int64_t TimerExtension::TotalSeconds(const engine::DateTime& dateTime)
{
    return (dateTime.Ticks() - engine::DateTime::kUnixEpoch.Ticks()) / engine::TimeSpan::kTicksPerSecond;
}

void TimerExtension::Step(float dt)
{
    SchedulerState& s = State();

    s.runningNextFrame = true;
    while (!s.nextFrame.empty())
    {
        Action action = std::move(s.nextFrame.back());
        s.nextFrame.pop_back();
        if (action)
            Guarded(action, "next-frame action");
    }
    s.runningNextFrame = false;
    while (!s.buffer.empty())
    {
        s.nextFrame.push_back(std::move(s.buffer.back()));
        s.buffer.pop_back();
    }

    // By index: a callback may add timers, which this pass still visits (and the vector may move).
    for (size_t i = 0; i < s.timers.size(); ++i)
    {
        s.timers[i].Time -= dt;
        if (s.timers[i].Time <= 0.0f && !s.timers[i].expired)
        {
            s.timers[i].expired = true;
            Action callback = s.timers[i].Callback;
            if (callback)
                Guarded(callback, "delay");
        }
    }

    for (size_t i = 0; i < s.intervals.size(); ++i)
    {
        s.intervals[i].Time -= dt;
        if (s.intervals[i].Time <= 0.0f)
        {
            Action callback = s.intervals[i].Callback;
            if (callback)
                Guarded(callback, "interval");
            s.intervals[i].Time = s.intervals[i].StartTime;  // the overshoot is dropped
        }
    }

    for (size_t i = 0; i < s.tweens.size(); ++i)
    {
        s.tweens[i].CurrentTime += dt;
        const TweenSettings tween = s.tweens[i];
        // A zero or negative duration lands on the end value at once instead of dividing by zero.
        float t = tween.Time > 0.0f ? tween.CurrentTime / tween.Time : 1.0f;
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        tween.Tween(tween.Start + (tween.End - tween.Start) * t);
    }

    std::erase_if(s.timers, [](const Timer& timer) { return timer.expired; });
    std::erase_if(s.tweens, [](const TweenSettings& tween) { return tween.CurrentTime >= tween.Time; });

    s.onUpdate.Invoke();
}

void TimerExtension::Clear()
{
    SchedulerState& s = State();
    s.timers.clear();
    s.intervals.clear();
    s.tweens.clear();
    s.nextFrame.clear();
    s.buffer.clear();
    s.runningNextFrame = false;
    s.onUpdate.Clear();
}

}  // namespace game
