/*
 * Keeps keyframes sorted by time and evaluates cubic Hermite segments between them. SetKeys sorts,
 * while AddKey and MoveKey find the place by binary search, and Evaluate and SlopeAt need that
 * order for their own searches. SlopeAt is the derivative of the curve Evaluate returns, and
 * AddKey uses it to fit a new key to the existing shape.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine
{

namespace
{

// Only time counts, so keys at the same time compare as equal and their order depends on how they
// were inserted.
bool EarlierKey(const Keyframe& a, const Keyframe& b)
{
    return a.time < b.time;
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys))
{
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys)
{
    SetKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1)
{
    // A single key avoids dividing by zero below; the curve is then constant at v0 and v1 is
    // dropped.
    if (t0 == t1)
    {
        return AnimationCurve{Keyframe(t0, v0)};
    }
    // With both tangents equal to the slope the cubic becomes a straight line: from (0, 1) to (2,
    // 5) the slope is 2.
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve{Keyframe(t0, v0, slope, slope), Keyframe(t1, v1, slope, slope)};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1)
{
    if (t0 == t1)
    {
        return AnimationCurve{Keyframe(t0, v0)};
    }
    return AnimationCurve{Keyframe(t0, v0), Keyframe(t1, v1)};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value)
{
    return EaseInOut(t0, value, t1, value);
}

float AnimationCurve::Evaluate(float t) const
{
    if (keys_.empty())
    {
        return 0.0f;
    }
    // NaN would fail both range tests below and send the search to end(), which must not be
    // dereferenced.
    if (std::isnan(t))
    {
        return t;
    }
    if (t <= keys_.front().time)
    {
        return keys_.front().value;
    }
    // Past these two tests t lies strictly between the first and last times, so the search finds a
    // key that has another before it.
    if (t >= keys_.back().time)
    {
        return keys_.back().value;
    }
    // First key after t; the segment [left, right) has positive length even with duplicate times.
    const auto right = std::upper_bound(keys_.begin(), keys_.end(), Keyframe(t, 0.0f), EarlierKey);
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    // Returning here also keeps infinite tangents out of the sums below, where they could give
    // infinity or NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent))
    {
        return k0.value;
    }
    const float h = k1.time - k0.time;
    // s runs from 0 at the left key towards 1 at the right one. Tangents are per unit of time, so
    // they are multiplied by h to match s.
    const float s = (t - k0.time) / h;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // For keys (0, 0) and (2, 4) with zero tangents, t = 0.5 gives s = 0.25 and h01 = 0.15625, so
    // the result is 0.625.
    return h00 * k0.value + h10 * h * k0.outTangent + h01 * k1.value + h11 * h * k1.inTangent;
}

float AnimationCurve::SlopeAt(float t) const
{
    // The negated comparisons bring a NaN t here too. Zero matches the flat curve outside the key
    // range.
    if (keys_.size() < 2 || !(t > keys_.front().time) || !(t < keys_.back().time))
    {
        return 0.0f;
    }
    const auto right = std::upper_bound(keys_.begin(), keys_.end(), Keyframe(t, 0.0f), EarlierKey);
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent))
    {
        return 0.0f;
    }
    const float h = k1.time - k0.time;
    const float s = (t - k0.time) / h;
    const float s2 = s * s;
    // Derivatives of the Hermite basis with respect to s, divided by h for d/dt.
    const float d00 = 6.0f * s2 - 6.0f * s;
    const float d10 = 3.0f * s2 - 4.0f * s + 1.0f;
    const float d01 = -6.0f * s2 + 6.0f * s;
    const float d11 = 3.0f * s2 - 2.0f * s;
    // For keys (0, 0) and (2, 4) with tangents of 2, the midpoint gives (-1 + 6 - 1) / 2 = 2, the
    // slope of the line.
    return (d00 * k0.value + d10 * h * k0.outTangent + d01 * k1.value + d11 * h * k1.inTangent) / h;
}

int AnimationCurve::AddKey(const Keyframe& key)
{
    // The search stops at the first key not earlier than the new one, so only that key can reveal
    // a time already taken.
    const auto pos = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    if (pos != keys_.end() && pos->time == key.time)
    {
        return -1;
    }
    const auto inserted = keys_.insert(pos, key);
    return static_cast<int>(inserted - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value)
{
    // The slope has to be read before the insertion, while the segment being split is still whole.
    const float slope = SlopeAt(time);
    return AddKey(Keyframe(time, value, slope, slope));
}

int AnimationCurve::MoveKey(int index, const Keyframe& key)
{
    if (index < 0 || index >= Length())
    {
        throw std::out_of_range("AnimationCurve::MoveKey: index " + std::to_string(index) + " of " +
                                std::to_string(Length()) + " keys");
    }
    Keyframe moved = key;
    const float oldTime = keys_[static_cast<std::size_t>(index)].time;
    // The key is taken out first so that it cannot clash with itself when its time is unchanged;
    // its old time is saved before that.
    keys_.erase(keys_.begin() + index);
    const bool taken =
        std::any_of(keys_.begin(), keys_.end(), [&](const Keyframe& k) { return k.time == key.time; });
    if (taken)
    {
        // Only the time falls back; the new value and tangents still apply.
        moved.time = oldTime;
    }
    // Moving key 0 of times 0, 1, 2 to 1.5 leaves 1 and 2, and the key goes in at index 1.
    const auto pos = std::upper_bound(keys_.begin(), keys_.end(), moved, EarlierKey);
    const auto inserted = keys_.insert(pos, moved);
    return static_cast<int>(inserted - keys_.begin());
}

void AnimationCurve::RemoveKey(int index)
{
    if (index < 0 || index >= Length())
    {
        throw std::out_of_range("AnimationCurve::RemoveKey: index " + std::to_string(index) + " of " +
                                std::to_string(Length()) + " keys");
    }
    keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys)
{
    // A stable sort keeps keys at the same time in the order given, which decides the value that
    // holds after a jump. Unlike AddKey, this accepts such duplicates.
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
    keys_ = std::move(keys);
}

const Keyframe& AnimationCurve::operator[](int index) const
{
    if (index < 0 || index >= Length())
    {
        throw std::out_of_range("AnimationCurve: key index " + std::to_string(index) + " of " +
                                std::to_string(Length()) + " keys");
    }
    return keys_[static_cast<std::size_t>(index)];
}

}  // namespace engine
