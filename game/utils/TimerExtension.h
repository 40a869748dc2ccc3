// TimerExtension: the game's per-frame scheduler (next-frame actions, one-shot delays, repeating
// intervals, float tweens and a per-step event), stepped once per frame before every component update.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/DateTime.h"
#include "engine/core/Event.h"

namespace game
{

class TimerExtension
{
public:
    using Action = std::function<void()>;

    // Hooks the step in front of the update phase; call at load, and again after Runtime::Shutdown.
    static void Initialize();

    static void NextFrame(Action callback);                // LIFO between steps; see the step's order
    static void Delay(float seconds, Action callback);     // once, after `seconds` of scaled time
    static void Interval(float seconds, Action callback);  // every `seconds` of scaled time, for good
    // Calls `tween` once per step with a value moving linearly from start to end over `time` seconds.
    static void Tween(float time, float start, float end, std::function<void(float)> tween);

    static engine::Event<>& OnUpdate();  // raised once per step, after all timers

    // Whole seconds since 1970-01-01 00:00:00, truncated toward zero; the kind is not converted.
    static std::int64_t TotalSeconds(const engine::DateTime& dateTime);

    static void Step(float dt);  // one pass over everything; the hook calls it with the scaled delta
    static void Clear();         // drops everything scheduled (tests, world resets)
};

}  // namespace game
