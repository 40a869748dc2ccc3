/*
 * Implements the handle as an index and a generation that are looked up in TweenManager on each
 * call, so it never owns the tween. Once the tween is dead the lookup gives null: setters do
 * nothing but still return the handle for chaining, and queries give false or 0. Setters only
 * write fields of the TweenCore, which the next run reads. Kill and Complete act at once, and
 * refuse a tween that belongs to a sequence.
 */
#include "engine/tween/Tween.h"

#include "engine/base/Log.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace engine
{

// Look the core up again for each use rather than keeping the pointer, since the manager frees
// dead cores after an update.
TweenCore* Tween::Core() const
{
    return TweenManager::Find(index_, generation_);
}

Tween& Tween::SetEase(EaseType ease)
{
    if (TweenCore* c = Core())
    {
        c->ease = ease;
        // Eased prefers a curve over the named ease, so a leftover curve would hide this choice.
        c->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(EaseType ease, float overshoot)
{
    if (TweenCore* c = Core())
        c->overshoot = overshoot;
    return SetEase(ease);
}

Tween& Tween::SetEase(const AnimationCurve& curve)
{
    if (TweenCore* c = Core())
        c->curve = curve;
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    // The comparison also turns NaN into 0, since NaN > 0 is false.
    if (TweenCore* c = Core())
        c->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    if (TweenCore* c = Core())
    {
        // Keeps loops at -1 or at least 1: -5 becomes -1, 0 becomes 1 and 3 stays 3.
        c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime)
{
    if (TweenCore* c = Core())
        c->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetTarget(Object* target)
{
    if (TweenCore* c = Core())
    {
        c->target = target;
        // Remembered apart from the reference, so that the update can tell a destroyed target,
        // which kills the tween, from one that was never set.
        c->hasTarget = target != nullptr;
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill)
{
    if (TweenCore* c = Core())
        c->autoKill = autoKill;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback)
{
    if (TweenCore* c = Core())
        c->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback)
{
    if (TweenCore* c = Core())
        c->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    if (TweenCore* c = Core())
        c->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback)
{
    if (TweenCore* c = Core())
        c->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete)
{
    TweenCore* c = Core();
    if (!c)
        return;
    if (c->inSequence)
    {
        Log::Warning("Tween: a tween inside a sequence is killed with its sequence; Kill ignored");
        return;
    }
    if (complete)
        c->GotoEnd(true);
    // If OnComplete already killed the tween, this returns early and OnKill is not raised twice.
    TweenManager::Kill(*c);
}

void Tween::Complete(bool withCallbacks)
{
    TweenCore* c = Core();
    if (!c)
        return;
    if (c->inSequence)
    {
        Log::Warning("Tween: a tween inside a sequence completes with its sequence; Complete ignored");
        return;
    }
    c->GotoEnd(withCallbacks);
    // OnComplete may have killed the tween, hence the alive test. OnKill is raised even without
    // callbacks asked for, as GotoEnd lifts its own suppression before returning.
    if (c->alive && c->autoKill)
        TweenManager::Kill(*c);
}

void Tween::Pause()
{
    if (TweenCore* c = Core())
        c->paused = true;
}

void Tween::Play()
{
    if (TweenCore* c = Core())
        c->paused = false;
}

bool Tween::IsActive() const
{
    return Core() != nullptr;
}

// Also true while the tween waits for its first update or its delay.
bool Tween::IsPlaying() const
{
    const TweenCore* c = Core();
    return c && !c->paused && !c->complete;
}

bool Tween::IsComplete() const
{
    const TweenCore* c = Core();
    return c && c->complete;
}

float Tween::Duration(bool includeLoops) const
{
    const TweenCore* c = Core();
    if (!c)
        return 0.0f;
    if (!includeLoops)
        return c->duration;
    // FullDuration is infinite for an endless tween; callers get -1 instead.
    return c->loops < 0 ? -1.0f : c->FullDuration();
}

float Tween::Elapsed() const
{
    const TweenCore* c = Core();
    return c && c->elapsed > c->delay ? c->elapsed - c->delay : 0.0f;
}

WaitUntil Tween::Wait() const
{
    // The lambda holds its own copy of the handle, so the wait can outlive this one. A killed
    // tween no longer resolves, which ends the wait as well.
    const Tween self = *this;
    return WaitUntil{[self]
                     {
                         const TweenCore* c = self.Core();
                         return !c || c->complete;
                     }};
}

}  // namespace engine
