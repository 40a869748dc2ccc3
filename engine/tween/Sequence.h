// Sequence: tweens and callbacks laid out on one timeline (append, join, insert at a time), run as one tween.
#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine
{

// A tween added to a sequence belongs to it: it runs on the sequence's clock and its own SetUpdate is
// ignored. Add everything before the sequence starts (the next tween update); later additions are refused
// with a warning, as are tweens already running or in another sequence. An empty sequence completes at the
// next tween update.
class Sequence : public Tween
{
public:
    Sequence() = default;
    static Sequence Create();

    Sequence& Append(Tween tween);                   // after everything added so far
    Sequence& Join(Tween tween);                     // at the same time as the last one added
    Sequence& Insert(float atSeconds, Tween tween);  // at a time
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);  // pushes everything added so far later
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    Sequence& SetEase(EaseType ease);
    Sequence& SetDelay(float seconds);
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
    Sequence& SetUpdate(bool unscaledTime);
    Sequence& SetTarget(Object* target);
    Sequence& SetAutoKill(bool autoKill);
    Sequence& OnComplete(std::function<void()> callback);
    Sequence& OnKill(std::function<void()> callback);

private:
    explicit Sequence(const Tween& tween) : Tween(tween) {}
    bool Open(const char* what) const;  // not started yet
    bool Accepts(const Tween& tween) const;
};

}  // namespace engine
