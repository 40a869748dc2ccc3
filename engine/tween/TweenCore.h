// TweenCore: the state of one running tween or sequence; game code holds Tween handles instead.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/EaseType.h"
#include "engine/tween/LoopType.h"

namespace engine
{

class TweenCore
{
public:
    // Sets the animated value for t, the linear fraction of one loop (already reversed on yoyo returns);
    // value tweens ease it with core.Eased(t).
    using Apply = std::function<void(TweenCore& core, float t)>;

    bool isSequence = false;
    float duration = 0.0f;  // one loop, seconds
    float delay = 0.0f;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    EaseType ease = EaseType::OutQuad;
    float overshoot = 1.70158f;
    std::optional<AnimationCurve> curve;
    bool unscaled = false;
    bool autoKill = true;
    bool paused = false;
    Ref<Object> target;
    bool hasTarget = false;

    std::function<void()> setup;  // reads start values when the tween starts
    Apply apply;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    // Sequence entries, in insertion order.
    struct Entry
    {
        float start = 0.0f;
        TweenCore* child = nullptr;      // a tween or nested sequence
        std::function<void()> callback;  // or a callback at `start`
    };
    std::vector<Entry> entries;
    float lastStart = 0.0f;  // where the last added entry began (Join goes there)

    // State.
    bool alive = true;
    bool started = false;
    bool complete = false;
    bool inSequence = false;
    float elapsed = 0.0f;        // seconds since the tween was created or restarted, delay included
    float sequenceTime = -1.0f;  // position reached inside the current loop (sequences), -1 before it
    int loopReached = 0;

    float Eased(float t) const;
    float FullDuration() const;  // delay excluded; infinity for endless loops

    // Runs the tween to `position` seconds after its delay, raising start, update and completion callbacks
    // (a sequence runs its children and callbacks up to there in order).
    void RunTo(float position);
    // Jumps to the end; callbacks of sequences and the completion callback only when asked.
    void GotoEnd(bool withCallbacks);
    void Invoke(const std::function<void()>& callback, const char* what);

private:
    void Start();
    void ApplyAt(float loopTime, int loop);
    void SequenceAdvance(float from, float to, bool withCallbacks);
};

}  // namespace engine
