// Tween: a handle to a running tween or sequence (settings, callbacks, kill, complete, await).
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/EaseType.h"
#include "engine/tween/LoopType.h"

namespace engine
{

class TweenCore;

// Tweens start on the next tween update (at the start of the next frame's update phase) and run on
// scaled game time unless SetUpdate(true). The default ease is OutQuad (Linear for sequences). A tween
// with a target dies silently when its target is destroyed. A completed tween is killed (unless
// SetAutoKill(false)); a killed tween's handle reads inactive and ignores every call. Settings made after
// the tween started apply from then on.
class Tween
{
public:
    Tween() = default;

    Tween& SetEase(EaseType ease);
    Tween& SetEase(EaseType ease, float overshoot);
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: endless
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetTarget(Object* target);
    Tween& SetAutoKill(bool autoKill);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Stops it where it is (after jumping to the end first when `complete`); raises OnKill.
    void Kill(bool complete = false);
    // Jumps to the end state; raises OnComplete (and a sequence's callbacks) when asked; then kills it
    // unless auto-kill is off. An endless tween completes its current loop.
    void Complete(bool withCallbacks = true);
    void Pause();
    void Play();

    bool IsActive() const;   // not killed
    bool IsPlaying() const;  // active, not paused and not complete
    bool IsComplete() const;
    float Duration(bool includeLoops = true) const;  // seconds, delay excluded; -1 for endless
    float Elapsed() const;                           // seconds since it started, delay excluded

    // co_await tween.Wait() inside a routine: resumes once the tween completed or was killed.
    WaitUntil Wait() const;

    bool operator==(const Tween&) const = default;

protected:
    friend class TweenManager;
    friend class Sequence;
    Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    TweenCore* Core() const;  // nullptr once killed

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
