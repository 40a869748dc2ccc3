/*
 * Builds each tween as two closures on a TweenCore: setup stores the start value, and apply writes
 * the value for a linear time t. Plain value tweens go through ValueTween::Make with a getter and
 * a setter, while punches, rotations and jumps fill a core from NewCore themselves. Both closures
 * share the start value through a shared_ptr, so setup has to run before apply. Closures on a
 * transform hold it as a Ref and look it up at each call, so they skip the write once it is gone.
 * Every route ends in TweenManager::Create, which takes over the core.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace engine
{

namespace
{

// Offsets of a punch and the share of the duration each swing takes: the swings alternate, shrink
// evenly to zero and get longer as they get smaller.
struct PunchPath
{
    // points[i] is the offset at which swing i ends and swing i + 1 begins; the last is zero, so
    // the target comes back to its start.
    std::vector<Vector3> points;
    // Ascending, one for each point, with the last exactly 1.
    std::vector<float> ends;  // fraction of the duration at which each swing ends
};

PunchPath MakePunch(const Vector3& direction, float duration, int vibrato, float elasticity)
{
    float strength = direction.Magnitude();
    // The product is cut to a whole number: vibrato 10 over 0.5 s gives 5 swings, over 0.15 s only
    // 1, which is raised to 2 for a swing out and one back. The minimum also keeps the divisions
    // by count valid.
    const int count = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    const float decay = strength / static_cast<float>(count);
    std::vector<float> lengths(static_cast<size_t>(count));
    float sum = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        // The weights grow linearly. For 5 swings they run from 0.2 to 1.0 and sum to 3, so the
        // swings end at about 0.07, 0.2, 0.4, 0.67 and 1.
        lengths[i] = static_cast<float>(i + 1) / static_cast<float>(count);
        sum += lengths[i];
    }
    PunchPath path;
    float end = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        end += lengths[i] / sum;
        // The running sum may miss 1 by rounding, so the last end is set outright and the last
        // swing is complete at t = 1.
        path.ends.push_back(i == count - 1 ? 1.0f : end);
        // The first swing reaches the full punch, odd ones go the opposite way scaled by
        // elasticity, and even ones go along the punch again. With 5 swings, a punch of length 1
        // and elasticity 0.5, the points are 1, -0.4, 0.6, -0.2 and 0.
        if (i == count - 1)
            path.points.push_back(Vector3::Zero());
        else if (i == 0)
            path.points.push_back(direction);
        else if (i % 2 != 0)
            path.points.push_back(
                -Vector3::ClampMagnitude(direction, strength * std::clamp(elasticity, 0.0f, 1.0f)));
        else
            path.points.push_back(Vector3::ClampMagnitude(direction, strength));
        // Lowered after the point is stored, so the first swing back already uses the reduced
        // strength.
        if (i < count - 1)
            strength -= decay;
    }
    return path;
}

// The punch offset at linear time t: each swing eased on its own.
Vector3 PunchAt(const PunchPath& path, const TweenCore& core, float t)
{
    size_t i = 0;
    // Stops at the last swing at the latest, so a t above 1 still gives a valid index.
    while (i + 1 < path.ends.size() && t > path.ends[i])
        ++i;
    const float begin = i == 0 ? 0.0f : path.ends[i - 1];
    const float span = path.ends[i] - begin;
    // A swing of no length counts as finished, which avoids dividing by zero.
    const float local = span > 0.0f ? std::clamp((t - begin) / span, 0.0f, 1.0f) : 1.0f;
    const Vector3 from = i == 0 ? Vector3::Zero() : path.points[i - 1];
    // The tween's ease runs over each swing, not over the whole punch. In the 5-swing example t =
    // 0.3 lies halfway through the third swing, from -0.4 to 0.6, so a linear ease gives 0.1.
    // Unclamped, so an ease that overshoots passes the point.
    return Vector3::LerpUnclamped(from, path.points[i], core.Eased(local));
}

Tween Punch(Transform& target, const Vector3& punch, float duration, int vibrato, float elasticity,
            bool rotation)
{
    Ref<Transform> ref(&target);
    auto core = ValueTween::NewCore(&target, duration);
    auto start = std::make_shared<Vector3>();
    core->setup = [start, ref, rotation]
    {
        if (Transform* t = ref.Get())
            *start = rotation ? t->LocalEulerAngles() : t->LocalScale();
    };
    // The path depends only on the arguments, so it is worked out once here; the start value waits
    // for setup.
    auto path = std::make_shared<PunchPath>(MakePunch(punch, duration, vibrato, elasticity));
    core->apply = [start, ref, rotation, path](TweenCore& c, float t)
    {
        Transform* transform = ref.Get();
        if (!transform)
            return;
        // Adds the offset to the stored start, not to the current value, so errors do not build
        // up; other changes to the same scale or angles are overwritten at each step.
        const Vector3 value = *start + PunchAt(*path, c, t);
        if (rotation)
            transform->SetLocalEulerAngles(value);
        else
            transform->SetLocalScale(value);
    };
    return TweenManager::Create(std::move(core));
}

template <class F>
auto Getter(Ref<Transform> ref, F read)
{
    // The Ref is copied into the closure, which can outlive this call and the transform.
    return [ref, read]
    {
        Transform* t = ref.Get();
        // A missing transform gives a value-initialised result, 0 for a float. The type comes from
        // read without running it, and read has to return by value for the braces to work.
        return t ? read(*t) : decltype(read(*t)){};
    };
}

template <class F>
auto Setter(Ref<Transform> ref, F write)
{
    return [ref, write](auto value)
    {
        if (Transform* t = ref.Get())
            write(*t, value);
    };
}

Tween Axis(Transform& target, float end, float duration, bool world, int axis)
{
    Ref<Transform> ref(&target);
    return ValueTween::Make(
        &target, duration, end,
        Getter(ref, [world, axis](Transform& t) { return (world ? t.Position() : t.LocalPosition())[axis]; }),
        Setter(ref,
               [world, axis](Transform& t, float v)
               {
                   // Reads the whole position again at each step and replaces one component, so
                   // tweens on the other axes of the same transform can run alongside.
                   Vector3 p = world ? t.Position() : t.LocalPosition();
                   p[axis] = v;
                   if (world)
                       t.SetPosition(p);
                   else
                       t.SetLocalPosition(p);
               }));
}

Tween Rotation(Transform& target, const Vector3& endEuler, float duration, bool world)
{
    Ref<Transform> ref(&target);
    auto core = ValueTween::NewCore(&target, duration);
    auto start = std::make_shared<Quaternion>();
    // Converted once to an orientation, so whole turns are lost: an end of 370 degrees is the same
    // as 10.
    const Quaternion end = Quaternion::Euler(endEuler);
    core->setup = [start, ref, world]
    {
        if (Transform* t = ref.Get())
            *start = world ? t->Rotation() : t->LocalRotation();
    };
    core->apply = [start, ref, world, end](TweenCore& c, float t)
    {
        Transform* transform = ref.Get();
        if (!transform)
            return;
        // Interpolates between orientations rather than Euler angles; unclamped, so an
        // overshooting ease turns past the end.
        const Quaternion q = Quaternion::SlerpUnclamped(*start, end, c.Eased(t));
        if (world)
            transform->SetRotation(q);
        else
            transform->SetLocalRotation(q);
    };
    return TweenManager::Create(std::move(core));
}

}  // namespace

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                 float duration)
{
    // The getter runs in setup, not here. An empty std::function throws when called, so an empty
    // getter reads as 0 and an empty setter is skipped.
    return ValueTween::Make(
        nullptr, duration, endValue, [getter] { return getter ? getter() : 0.0f; },
        [setter](float v)
        {
            if (setter)
                setter(v);
        });
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> setter)
{
    // The getter just hands back the fixed start, so this shares the path of tweens that read
    // theirs.
    return ValueTween::Make(
        nullptr, duration, to, [from] { return from; },
        [setter](float v)
        {
            if (setter)
                setter(v);
        });
}

Tween Tweens::Move(Transform& target, const Vector3& end, float duration)
{
    Ref<Transform> ref(&target);
    return ValueTween::Make(&target, duration, end, Getter(ref, [](Transform& t) { return t.Position(); }),
                            Setter(ref, [](Transform& t, const Vector3& v) { t.SetPosition(v); }));
}

Tween Tweens::MoveX(Transform& target, float end, float duration)
{
    return Axis(target, end, duration, true, 0);
}

Tween Tweens::MoveY(Transform& target, float end, float duration)
{
    return Axis(target, end, duration, true, 1);
}

Tween Tweens::MoveZ(Transform& target, float end, float duration)
{
    return Axis(target, end, duration, true, 2);
}

Tween Tweens::LocalMove(Transform& target, const Vector3& end, float duration)
{
    Ref<Transform> ref(&target);
    return ValueTween::Make(&target, duration, end,
                            Getter(ref, [](Transform& t) { return t.LocalPosition(); }),
                            Setter(ref, [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); }));
}

Tween Tweens::LocalMoveX(Transform& target, float end, float duration)
{
    return Axis(target, end, duration, false, 0);
}

Tween Tweens::LocalMoveY(Transform& target, float end, float duration)
{
    return Axis(target, end, duration, false, 1);
}

Tween Tweens::LocalMoveZ(Transform& target, float end, float duration)
{
    return Axis(target, end, duration, false, 2);
}

Tween Tweens::Scale(Transform& target, const Vector3& end, float duration)
{
    Ref<Transform> ref(&target);
    return ValueTween::Make(&target, duration, end, Getter(ref, [](Transform& t) { return t.LocalScale(); }),
                            Setter(ref, [](Transform& t, const Vector3& v) { t.SetLocalScale(v); }));
}

Tween Tweens::Scale(Transform& target, float end, float duration)
{
    // A single number means the same end scale on all three axes, not a factor on the current
    // scale.
    return Scale(target, Vector3(end, end, end), duration);
}

Tween Tweens::Rotate(Transform& target, const Vector3& endEuler, float duration)
{
    return Rotation(target, endEuler, duration, true);
}

Tween Tweens::LocalRotate(Transform& target, const Vector3& endEuler, float duration)
{
    return Rotation(target, endEuler, duration, false);
}

Tween Tweens::PunchScale(Transform& target, const Vector3& punch, float duration, int vibrato,
                         float elasticity)
{
    return Punch(target, punch, duration, vibrato, elasticity, false);
}

Tween Tweens::PunchRotation(Transform& target, const Vector3& punch, float duration, int vibrato,
                            float elasticity)
{
    return Punch(target, punch, duration, vibrato, elasticity, true);
}

Tween Tweens::Jump(Transform& target, const Vector3& end, float power, int jumps, float duration)
{
    Ref<Transform> ref(&target);
    auto core = ValueTween::NewCore(&target, duration);
    auto start = std::make_shared<Vector3>();
    core->setup = [start, ref]
    {
        if (Transform* t = ref.Get())
            *start = t->Position();
    };
    // At least one hop; with none, the upper bound of the clamp below would be negative and lie
    // under its lower bound.
    const int hops = std::max(jumps, 1);
    core->apply = [start, ref, end, power, hops](TweenCore& c, float t)
    {
        Transform* transform = ref.Get();
        if (!transform)
            return;
        // The ease shapes the progress along the whole jump, so travel and hops speed up and slow
        // down together.
        const float e = c.Eased(t);
        // Each hop rises for half its time and falls for the other half, out-quad up and mirrored down.
        const float halves = e * static_cast<float>(hops * 2);
        // The bound keeps e = 1 in the last falling half: with 2 hops halves is 4, half is held at
        // 3 and local is 1, so the height is 0 and the target lands on the end.
        const float half = std::clamp(std::floor(halves), 0.0f, static_cast<float>(hops * 2 - 1));
        const float local = std::clamp(halves - half, 0.0f, 1.0f);
        const bool rising = static_cast<int>(half) % 2 == 0;
        // With 2 hops and e = 0.375, halves is 1.5: halfway down the first hop, where out-quad of
        // 0.5 gives 0.75 of the power.
        const float height = power * Ease::Evaluate(EaseType::OutQuad, rising ? local : 1.0f - local);
        transform->SetPosition(Vector3::LerpUnclamped(*start, end, e) + Vector3::Up() * height);
    };
    return TweenManager::Create(std::move(core));
}

}  // namespace engine
