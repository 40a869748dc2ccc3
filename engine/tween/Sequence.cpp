/*
 * Builds a timeline by storing entries (a start time plus either a child tween or a callback) in a
 * TweenCore that TweenManager owns. Appending, joining and prepending all work from two running
 * values on that core, the total duration and the start of the last added tween. Changes to the
 * timeline pass through Open, which refuses them once the sequence has started. The setters
 * forward to Tween and return the Sequence, so a chain can go on adding entries.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace engine
{

Sequence Sequence::Create()
{
    auto core = std::make_unique<TweenCore>();
    core->isSequence = true;
    // A sequence's ease bends the whole timeline on top of each child's own ease, so it starts out
    // Linear rather than the core's OutQuad.
    core->ease = EaseType::Linear;
    return Sequence(TweenManager::Create(std::move(core)));
}

bool Sequence::Open(const char* what) const
{
    const TweenCore* self = Core();
    if (!self)
        return false;
    if (self->started)
    {
        Log::Warning(std::string("Sequence: ") + what + " refused, the sequence has already started");
        return false;
    }
    return true;
}

// Not a pure test: an endless child is cut to one loop here, because its infinite FullDuration
// would make the sequence's duration infinite too.
bool Sequence::Accepts(const Tween& tween) const
{
    if (!Open("a tween"))
        return false;
    TweenCore* child = tween.Core();
    if (!child)
    {
        Log::Warning("Sequence: a tween that is no longer active was not added");
        return false;
    }
    // Adding a sequence to itself would make RunTo recurse into itself, and a child with two
    // parents would be driven by two clocks.
    if (child == Core() || child->started || child->inSequence)
    {
        Log::Warning("Sequence: a tween that has already started or belongs to a sequence was not added");
        return false;
    }
    if (child->loops < 0)
    {
        Log::Warning("Sequence: an endless tween inside a sequence plays one loop");
        child->loops = 1;
    }
    return true;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween)
{
    if (!Accepts(tween))
        return *this;
    TweenCore* self = Core();
    TweenCore* child = tween.Core();
    const float at = std::max(atSeconds, 0.0f);
    child->inSequence = true;
    self->entries.push_back({at, child, nullptr});
    // The child's delay and loops are measured now: at 2 s with a delay of 0.5, a duration of 1
    // and 3 loops, the sequence lasts at least 5.5 s.
    self->duration = std::max(self->duration, at + child->delay + child->FullDuration());
    self->lastStart = at;
    return *this;
}

Sequence& Sequence::Append(Tween tween)
{
    const TweenCore* self = Core();
    return self ? Insert(self->duration, tween) : *this;
}

Sequence& Sequence::Join(Tween tween)
{
    const TweenCore* self = Core();
    return self ? Insert(self->lastStart, tween) : *this;
}

// Adds no entry, only length: the next Append starts after the gap, while Join still lines up with
// the last tween.
Sequence& Sequence::AppendInterval(float seconds)
{
    if (TweenCore* self = Core(); self && Open("an interval"))
        self->duration += std::max(seconds, 0.0f);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds)
{
    TweenCore* self = Core();
    if (!self || !Open("an interval"))
        return *this;
    const float shift = std::max(seconds, 0.0f);
    // Entries, duration and lastStart must move together. With tweens at 0 and 1 and a duration of
    // 2, prepending 0.5 gives 0.5, 1.5 and 2.5.
    for (TweenCore::Entry& e : self->entries)
        e.start += shift;
    self->duration += shift;
    self->lastStart += shift;
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback)
{
    TweenCore* self = Core();
    if (!self || !callback || !Open("a callback"))
        return *this;
    const float at = std::max(atSeconds, 0.0f);
    // A null child marks the entry as a callback; lastStart stays, so a later Join ignores
    // callbacks.
    self->entries.push_back({at, nullptr, std::move(callback)});
    self->duration = std::max(self->duration, at);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    const TweenCore* self = Core();
    return self ? InsertCallback(self->duration, std::move(callback)) : *this;
}

Sequence& Sequence::SetEase(EaseType ease)
{
    Tween::SetEase(ease);
    return *this;
}

Sequence& Sequence::SetDelay(float seconds)
{
    Tween::SetDelay(seconds);
    return *this;
}

Sequence& Sequence::SetLoops(int loops, LoopType type)
{
    Tween::SetLoops(loops, type);
    return *this;
}

Sequence& Sequence::SetUpdate(bool unscaledTime)
{
    Tween::SetUpdate(unscaledTime);
    return *this;
}

Sequence& Sequence::SetTarget(Object* target)
{
    Tween::SetTarget(target);
    return *this;
}

Sequence& Sequence::SetAutoKill(bool autoKill)
{
    Tween::SetAutoKill(autoKill);
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback)
{
    Tween::OnComplete(std::move(callback));
    return *this;
}

Sequence& Sequence::OnKill(std::function<void()> callback)
{
    Tween::OnKill(std::move(callback));
    return *this;
}

}  // namespace engine
