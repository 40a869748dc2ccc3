// Tweens: makes tweens of transforms and plain floats; the UI's own are UiTweens.
#pragma once

#include <functional>

#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine
{

class Transform;

// Each tween reads its start value when it starts (after its delay, or when its sequence reaches it),
// and has its target set, so it dies with it. Durations are seconds.
class Tweens
{
public:
    // Any float through a getter and a setter (no target unless SetTarget).
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float duration);
    // From a fixed start to an end, through a setter.
    static Tween Float(float from, float to, float duration, std::function<void(float)> setter);

    static Tween Move(Transform& target, const Vector3& end, float duration);  // world position
    static Tween MoveX(Transform& target, float end, float duration);
    static Tween MoveY(Transform& target, float end, float duration);
    static Tween MoveZ(Transform& target, float end, float duration);
    static Tween LocalMove(Transform& target, const Vector3& end, float duration);
    static Tween LocalMoveX(Transform& target, float end, float duration);
    static Tween LocalMoveY(Transform& target, float end, float duration);
    static Tween LocalMoveZ(Transform& target, float end, float duration);
    static Tween Scale(Transform& target, const Vector3& end, float duration);  // local scale
    static Tween Scale(Transform& target, float end, float duration);
    static Tween Rotate(Transform& target, const Vector3& endEuler, float duration);  // world, shortest way
    static Tween LocalRotate(Transform& target, const Vector3& endEuler, float duration);

    // Shakes the local scale (or local Euler angles) by `punch` and back to where it started:
    // vibrato oscillations per second of duration (at least 2 swings), each swing back reaching
    // `elasticity` (0..1) of the one before it; the swings shrink to nothing.
    static Tween PunchScale(Transform& target, const Vector3& punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween PunchRotation(Transform& target, const Vector3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    // Moves to `end` (world) while hopping `jumps` times `power` metres up along world up.
    static Tween Jump(Transform& target, const Vector3& end, float power, int jumps, float duration);
};

}  // namespace engine
